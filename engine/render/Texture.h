#pragma once
// Images the renderer samples: CPU-side 2D textures and (in RenderTexture.h) render targets.
// Pixel rows run from the bottom of the image up, as texture coordinates do (v = 0 at the bottom).

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

// The object a backend keeps for an engine resource (GL names, or a record in the null
// backend). It dies with the resource; a backend that is gone leaves it harmless.
class NativeResource {
  public:
    virtual ~NativeResource() = default;
    // Reads the resource's pixels back (rows bottom to top), where the backend can.
    virtual bool ReadPixels(std::vector<uint8_t>& /*rgba*/) const { return false; }
};

struct NativeSlot {
    std::unique_ptr<NativeResource> resource;
    const void* owner = nullptr;  // the backend that made `resource`
    uint64_t version = 0;         // content version it was made from
};

enum class TextureFormat { RGBA32, Alpha8 };

class Texture {
  public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // A render target (a RenderTexture), which cameras draw into.
    bool isRenderTarget() const { return renderTarget_; }

    // Backend bookkeeping.
    NativeSlot& native() const { return native_; }

  protected:
    Texture(int width, int height, bool renderTarget = false);

  private:
    int width_;
    int height_;
    bool renderTarget_;
    mutable NativeSlot native_;
};

// A texture filled on the CPU (glyph atlases, generated sprites).
class Texture2D : public Texture {
  public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::RGBA32 ? 4 : 1; }
    const std::vector<uint8_t>& data() const { return data_; }
    // Writable pixels; call Apply() (or ApplyRows) once done so that the backend uploads them
    // again.
    std::vector<uint8_t>& mutableData() { return data_; }
    void SetPixel(int x, int y, Color32 c);
    Color32 GetPixel(int x, int y) const;
    void Fill(Color32 c);
    void Apply() { ApplyRows(0, height()); }
    // Only rows [first, first + count) changed: a backend that holds the version before stores
    // just those.
    void ApplyRows(int first, int count);
    uint64_t version() const { return version_; }

    struct RowSpan {
        int first = 0, count = 0;
    };
    // The rows the latest Apply or ApplyRows changed from the version before.
    RowSpan changedRows() const { return changed_; }

  private:
    TextureFormat format_;
    std::vector<uint8_t> data_;
    uint64_t version_ = 1;
    RowSpan changed_;
};

}  // namespace engine
