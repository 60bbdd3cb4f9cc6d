#pragma once
// A node that draws one picture. Anchor (0.5, 0.5) by default; content size = picture size.

#include "engine/core/Node.h"

#include <string>

namespace qe {

class Texture;

class Sprite : public Node {
public:
    // From a file relative to the asset folder ("bg.png"). A missing file gives the placeholder
    // picture (see TextureCache), never null.
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(Texture* texture);
    ~Sprite() override;

    // Replaces the picture; the content size follows the new picture.
    void setTexture(const std::string& fileName);
    void setTexture(Texture* texture);
    Texture* texture() const { return m_texture; }

    void draw(Renderer& renderer, const Affine& world, std::uint8_t opacity,
              Color3B color) override;

protected:
    Sprite();
    // For subclasses' factories: loads the picture; false only if the file is missing.
    bool initWithFile(const std::string& fileName);

private:
    Texture* m_texture = nullptr;
};

} // namespace qe
