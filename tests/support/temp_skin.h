// A skin written into a fresh temporary folder: the images and the layout
// of the view tests, in colours that show which image was copied where.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

namespace fs = std::filesystem;

// Raw 0xRRGGBB colours of the test skin. Every image copied opaque has
// some of the key colour (green) where it is copied, so that a copy with
// the key would show.
inline constexpr std::uint32_t kGreen = 0x00FF00;
inline std::uint32_t BackgroundColour(int x, int y) {
  if (x >= 700 && x < 720 && y >= 20 && y < 40) return kGreen;
  return 0x400000u | static_cast<std::uint32_t>(x % 256) << 8 | static_cast<std::uint32_t>(y % 256);
}
inline std::uint32_t BlockColour(int kind) {
  return static_cast<std::uint32_t>(kind) * 0x200000u + 0x00A000u +
         static_cast<std::uint32_t>(kind);
}
inline constexpr std::uint32_t kBlockRim = 0xFFFFFF;  // block images beyond their 20 x 20
// A block's 20 x 20 holds a 2 x 2 of green at (2, 2); the rest is its colour.
inline bool BlockGreenAt(int x, int y) {
  return x >= 2 && x < 4 && y >= 2 && y < 4;
}
inline constexpr int kBlockColourPixels = 400 - 4;
// The title and the options screen hold a 20 x 20 of green at (100, 100).
inline bool ScreenGreenAt(int x, int y) {
  return x >= 100 && x < 120 && y >= 100 && y < 120;
}

inline const char* const kBlockKeys[] = {"line", "left", "right", "t", "block", "z", "s"};
inline const char* const kScreenKeys[] = {"title",      "pause", "optionscreen", "gameover",
                                          "background", "start", "options",      "exit"};

// 24-bit bottom-up BMP of w x h pixels coloured by `colour`.
inline void WriteBmp(const fs::path& path, int w, int h,
                     const std::function<std::uint32_t(int, int)>& colour) {
  const int rowBytes = (w * 3 + 3) & ~3;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * h);
  std::vector<std::uint8_t> out;
  const auto put16 = [&](std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  out.push_back('B');
  out.push_back('M');
  put32(54 + pixelBytes);
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<std::uint32_t>(w));
  put32(static_cast<std::uint32_t>(h));
  put16(1);
  put16(24);
  put32(0);
  put32(pixelBytes);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t c = colour(x, y);
      out.push_back(static_cast<std::uint8_t>(c));
      out.push_back(static_cast<std::uint8_t>(c >> 8));
      out.push_back(static_cast<std::uint8_t>(c >> 16));
    }
    for (int pad = w * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// A skin in its own temporary folder: <root>/bin is the executable's
// folder, the images lie in <root>/bin/skin. Removed again at the end.
class TempSkin {
 public:
  TempSkin() {
    std::string pattern = (fs::temp_directory_path() / "morvelan-view-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    bin_ = root_ / "bin";
    fs::create_directories(bin_);
  }
  ~TempSkin() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  TempSkin(const TempSkin&) = delete;
  TempSkin& operator=(const TempSkin&) = delete;

  const fs::path& Root() const { return root_; }
  const fs::path& Bin() const { return bin_; }
  std::wstring ExecutablePath() const { return (bin_ / "morvelan").wstring(); }
  std::wstring LayoutPath() const { return (bin_ / "layout.ini").wstring(); }

  // Every image of the skin: screens 800 x 600 in their own colour (the
  // background patterned; the title and the options screen with their
  // green), menu items 100 x 40 with a green rim, block images 30 x 30 with
  // their colour and green in the top-left 20 x 20 only.
  void WriteImages() {
    std::uint32_t screen = 0x102030;
    for (const char* key : kScreenKeys) {
      const std::string name = key;
      const fs::path path = bin_ / "skin" / (name + ".bmp");
      if (name == "background") {
        WriteBmp(path, 800, 600, BackgroundColour);
      } else if (name == "start" || name == "options" || name == "exit") {
        WriteBmp(path, 100, 40, [screen](int x, int) { return x < 4 ? kGreen : screen; });
      } else if (name == "title" || name == "optionscreen") {
        WriteBmp(path, 800, 600,
                 [screen](int x, int y) { return ScreenGreenAt(x, y) ? kGreen : screen; });
      } else {
        WriteBmp(path, 800, 600, [screen](int, int) { return screen; });
      }
      screen += 0x050505;
    }
    for (int kind = 1; kind <= 7; ++kind) {
      WriteBmp(bin_ / "skin" / (std::string(kBlockKeys[kind - 1]) + ".bmp"), 30, 30,
               [kind](int x, int y) {
                 if (x >= 20 || y >= 20) return kBlockRim;
                 return BlockGreenAt(x, y) ? kGreen : BlockColour(kind);
               });
    }
  }

  // The sections of the layout, in file order; values may be edited or
  // erased before WriteLayout.
  using Section = std::vector<std::pair<std::string, std::string>>;
  std::vector<std::pair<std::string, Section>> sections = DefaultSections();

  static std::vector<std::pair<std::string, Section>> DefaultSections() {
    Section images;
    for (const char* key : kScreenKeys)
      images.emplace_back(key, std::string("skin\\") + key + ".bmp");
    for (const char* key : kBlockKeys)
      images.emplace_back(key, std::string("skin\\") + key + ".bmp");
    const auto box = [](int x, int y, int w, int h) {
      return Section{{"x", std::to_string(x)},
                     {"y", std::to_string(y)},
                     {"width", std::to_string(w)},
                     {"height", std::to_string(h)}};
    };
    return {{"images", images},
            {"board", box(300, 60, 240, 400)},
            {"name", box(40, 40, 200, 40)},
            {"preview1", box(560, 100, 100, 100)},
            {"preview2", box(560, 220, 100, 100)},
            {"preview3", box(560, 340, 100, 100)},
            {"score", box(560, 480, 200, 40)},
            {"store", box(140, 100, 100, 100)}};
  }

  // Sets (or with `erase`, removes) one key; an unknown section is ignored.
  void Set(const std::string& section, const std::string& key, const std::string& value,
           bool erase = false) {
    for (auto& [name, entries] : sections) {
      if (name != section) continue;
      for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->first != key) continue;
        if (erase) {
          entries.erase(it);
        } else {
          it->second = value;
        }
        return;
      }
      if (!erase) entries.emplace_back(key, value);
    }
  }
  void RemoveSection(const std::string& section) {
    std::erase_if(sections, [&](const auto& s) { return s.first == section; });
  }

  void WriteLayout() const {
    std::ofstream file(bin_ / "layout.ini", std::ios::binary);
    for (const auto& [name, entries] : sections) {
      file << "[" << name << "]\r\n";
      for (const auto& [key, value] : entries) file << key << "=" << value << "\r\n";
    }
  }

 private:
  fs::path root_;
  fs::path bin_;
};

}  // namespace test_support
