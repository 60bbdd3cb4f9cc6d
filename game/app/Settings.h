#pragma once
// Addresses a packager may change: the game's store page and the maker's developer page.
// Configure with -DQUARVOS_STORE_URL=... / -DQUARVOS_DEVELOPER_URL=... (CMake cache variables of
// game/CMakeLists.txt); these are the defaults.

#ifndef QUARVOS_STORE_URL
#define QUARVOS_STORE_URL "https://quarvos.example/store"
#endif
#ifndef QUARVOS_DEVELOPER_URL
#define QUARVOS_DEVELOPER_URL "https://quarvos.example/developer"
#endif

inline constexpr const char* kStorePageUrl = QUARVOS_STORE_URL;
inline constexpr const char* kDeveloperPageUrl = QUARVOS_DEVELOPER_URL;
