/*
 * Teaches Resources to turn the bytes of image and font files into textures, sprites and fonts,
 * with one decoding function per result type.
 */
#include "engine/render/RenderAssets.h"

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"

#include <mutex>

namespace Engine {

void RegisterRenderAssetLoaders() {
    // The flag is static, so the loaders are registered once per process, however many render
    // systems are created.
    static std::once_flag once;
    std::call_once(once, [] {
        const std::vector<std::string> images = {".png", ".jpg", ".jpeg", ".tga", ".bmp"};
        Resources::RegisterLoader<Texture2D>(images, [](std::span<const uint8_t> bytes, std::string& error) {
            return Texture2D::Decode(bytes.data(), bytes.size(), error);
        });
        // The return type is spelled out because nullptr and the sprite pointer would otherwise
        // deduce to different types.
        Resources::RegisterLoader<Sprite>(images, [](std::span<const uint8_t> bytes, std::string& error) -> std::shared_ptr<Sprite> {
            auto texture = Texture2D::Decode(bytes.data(), bytes.size(), error);
            if (!texture) return nullptr;
            return Sprite::FromTexture(std::move(texture));
        });
        Resources::RegisterLoader<Font>({".ttf", ".otf", ".ttc"}, [](std::span<const uint8_t> bytes, std::string& error) {
            auto font = Font::FromMemory(std::vector<uint8_t>(bytes.begin(), bytes.end()), 0, "font");
            // FromMemory takes no error argument, so the message is set here.
            if (!font) error = "not a font file";
            return font;
        });
    });
}

} // namespace Engine
