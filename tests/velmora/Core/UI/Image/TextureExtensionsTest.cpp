/*
 * Checks that a sprite's part of its atlas is copied into a new texture, and that a sprite which
 * cannot be cut gives a specific error. Grid colours each pixel with its own coordinates, so a
 * copied pixel tells where it came from.
 */
#include "velmora/Core/UI/Image/TextureExtensions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.h"

namespace {

using engine::Color;
using engine::Rect;
using velmora::TextureExtensions;

std::shared_ptr<engine::Texture> Grid(int w, int h, bool readable = true) {
    auto t = std::make_shared<engine::Texture>(w, h, readable);
    t->SetName("atlas");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(x, y, Color(static_cast<float>(x), static_cast<float>(y), 0, 1));
    return t;
}

TEST(TextureExtensionsTest, TheSpritesRectangleIsCopiedCutToWholePixelsWithTheFilterModeAndApplied) {
    auto atlas = Grid(8, 4);
    atlas->SetFilterMode(engine::FilterMode::Point);
    // Each number is cut separately: x 2.7 to 2, y 1.2 to 1, width 3.9 to 3. Cutting the right
    // edge, 6.6, would give width 4 instead.
    const auto sprite = engine::Sprite::Create("icon", atlas, Rect{2.7f, 1.2f, 3.9f, 2});
    const auto cut = TextureExtensions::GetSlicedSpriteTexture(*sprite);
    ASSERT_EQ(cut->Width(), 3);
    ASSERT_EQ(cut->Height(), 2);
    EXPECT_EQ(cut->GetFilterMode(), engine::FilterMode::Point);
    EXPECT_EQ(cut->Format(), engine::TextureFormat::RGBA32);
    EXPECT_EQ(cut->ApplyCount(), 1u);
    EXPECT_EQ(cut->GetPixel(0, 0), (Color{2, 1, 0, 1}));
    // Pixel (2, 1) of the copy is (2 + 2, 1 + 1) = (4, 2) in the atlas.
    EXPECT_EQ(cut->GetPixel(2, 1), (Color{4, 2, 0, 1}));
    EXPECT_NE(cut, atlas);
}

TEST(TextureExtensionsTest, ARectangleBeyondItsTextureOrAnUnreadableTextureIsAClearError) {
    auto atlas = Grid(8, 4);
    // The rectangle ends at x = 6 + 4 = 10, beyond the width of 8.
    const auto beyond = engine::Sprite::Create("wide", atlas, Rect{6, 0, 4, 2});
    // Caught by hand because the message must name the sprite and the texture's size.
    try {
        TextureExtensions::GetSlicedSpriteTexture(*beyond);
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentOutOfRangeError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("'wide'"), std::string::npos) << text;
        EXPECT_NE(text.find("8 x 4"), std::string::npos) << text;
    }
    const auto locked = engine::Sprite::Create("locked", Grid(8, 4, false), Rect{0, 0, 2, 2});
    EXPECT_THROW(TextureExtensions::GetSlicedSpriteTexture(*locked), engine::InvalidOperationError);
    // This sprite is made from a size alone, with no texture given.
    const auto plain = engine::Sprite::Create("plain", 4, 4);
    EXPECT_THROW(TextureExtensions::GetSlicedSpriteTexture(*plain), engine::ArgumentError);
}

}  // namespace
