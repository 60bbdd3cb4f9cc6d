// The phone build's entry point. The engine's activity loads the game's native library and
// calls this once at start-up, before it runs the engine's loop; the desktop program calls the
// same quarvos::nativeInit. Not built on the desktop. Only JNI types cross this boundary.

#include "app/NativeEntry.h"

#include <jni.h>

extern "C" JNIEXPORT void JNICALL Java_org_quarvos_engine_QuarvosActivity_nativeInit(JNIEnv*,
                                                                                     jobject) {
    quarvos::nativeInit();
}
