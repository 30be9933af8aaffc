/*
 * Runs the asset generator into a temporary folder and reads its output back with small parsers.
 * FreshAssets hands out the generated folder; ParseIni and SkinPath lead from the ini text to a
 * picture file, and the two readers decode pictures. The readers accept one plain form of BMP and
 * of PNG; on failure they return nullopt and put the reason in why. Both give the top row first
 * with pixels as 0xRRGGBB, so their results can be compared directly.
 */
#include "asset_files.h"

#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

// A file that cannot be opened gives empty Bytes, which the picture readers refuse for lack of a
// header.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::uint32_t> U16At(const Bytes& b, std::size_t at) {
  // Testing at first keeps the unsigned subtraction from wrapping.
  if (at > b.size() || b.size() - at < 2) return std::nullopt;
  return b[at] | (b[at + 1] << 8);
}

std::optional<std::uint32_t> U32At(const Bytes& b, std::size_t at) {
  if (at > b.size() || b.size() - at < 4) return std::nullopt;
  // The top byte is widened before its shift, since 0x80 << 24 does not fit in an int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "morvelan-assets-XXXXXX").string();
  // mkdtemp replaces the six X in place, so pattern holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ignored);
}

// Returns the exit status, or -1 if the command did not exit normally. The single quotes keep a
// path with spaces in one piece.
int RunGenerator(const std::vector<std::string>& args) {
  std::string command = std::string("'") + MORVELAN_ASSETGEN + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  command += " 2>/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const fs::path& FreshAssets() {
  // Function statics: the generator runs once, on the first call, and the folder is removed at
  // program exit. A failed run is remembered too, so later calls throw again without another try.
  static TempFolder folder;
  static const bool generated = RunGenerator({folder.Path().string()}) == 0;
  if (!generated) throw std::runtime_error("the generator failed");
  return folder.Path();
}

// Section and key names are lower-cased while values keep their case: "Width = Ten" under
// "[Images]" is stored as images, width, Ten. Lines without '=' are skipped, and ';' starts a
// comment only at the front of a line. A section without entries leaves no trace in the result.
Ini ParseIni(const std::string& text) {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  auto trim = [](std::string s) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
  };
  Ini ini;
  std::string section, line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = lower(trim(line.substr(1, line.size() - 2)));
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    ini[section].emplace(lower(trim(line.substr(0, eq))), trim(line.substr(eq + 1)));
  }
  return ini;
}

fs::path SkinPath(const fs::path& folder, const std::string& value) {
  std::string relative = value;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return folder / relative;
}

std::optional<Bitmap> ReadSkinBitmap(const fs::path& path, std::string& why) {
  const Bytes b = ReadBytes(path);
  auto fail = [&](const char* reason) -> std::optional<Bitmap> {
    why = reason;
    return std::nullopt;
  };
  // With 54 bytes assured, the header fields read below are present, so the optionals for width
  // and height can be dereferenced.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return fail("no BM header");
  if (U32At(b, 2) != b.size()) return fail("file size field differs from the file");
  if (U32At(b, 10) != 54u) return fail("pixels do not follow the headers");
  if (U32At(b, 14) != 40u) return fail("info header is not 40 bytes");
  const auto w = static_cast<std::int32_t>(*U32At(b, 18));
  const auto h = static_cast<std::int32_t>(*U32At(b, 22));
  if (U16At(b, 26) != 1u || U16At(b, 28) != 24u || U32At(b, 30) != 0u) {
    return fail("not one plane of 24-bit BI_RGB");
  }
  if (U32At(b, 46) != 0u) return fail("has a colour table");
  // A negative height would mean rows stored top-down, which the flip below does not expect.
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return fail("not a bottom-up size in range");
  // Rows are padded to a multiple of 4 bytes: width 5 needs 15 and takes 16.
  const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
  if (b.size() != 54 + stride * h) return fail("pixel rows do not fill the file exactly");
  Bitmap bmp;
  bmp.width = w;
  bmp.height = h;
  bmp.pixels.resize(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // The file stores the bottom row first, so y = 0 reads file row h - 1.
    const std::size_t row = 54 + stride * static_cast<std::size_t>(h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const std::size_t p = row + 3 * static_cast<std::size_t>(x);
      // The file's byte order is blue, green, red, which puts red in the high byte.
      bmp.pixels[static_cast<std::size_t>(y) * w + x] = b[p] | (b[p + 1] << 8) | (b[p + 2] << 16);
    }
  }
  return bmp;
}

std::optional<Bitmap> ReadIconPng(const fs::path& path, std::string& why) {
  const Bytes b = ReadBytes(path);
  auto fail = [&](const std::string& reason) -> std::optional<Bitmap> {
    why = reason;
    return std::nullopt;
  };
  auto be32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
  };
  static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin())) {
    return fail("no PNG signature");
  }
  Bitmap png;
  Bytes packed;
  bool ended = false;
  for (std::size_t at = 8; !ended;) {
    // A chunk takes at least 12 bytes: length, type and CRC at 4 each. Checking that first also
    // keeps the next subtraction from wrapping.
    if (b.size() - at < 12) return fail("a chunk runs past the end");
    const std::uint32_t length = be32(at);
    if (length > b.size() - at - 12) return fail("a chunk runs past the end");
    const std::string type(b.begin() + at + 4, b.begin() + at + 8);
    const std::uint8_t* data = b.data() + at + 8;
    // The CRC covers the type and the data but not the length field, hence length + 4.
    if (crc32(0, b.data() + at + 4, length + 4) != be32(at + 8 + length)) {
      return fail("bad CRC in " + type);
    }
    if (type == "IHDR") {
      if (length != 13 || data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 ||
          data[12] != 0) {
        return fail("not 8-bit RGB without interlace");
      }
      png.width = static_cast<int>(be32(at + 8));
      png.height = static_cast<int>(be32(at + 12));
      if (png.width <= 0 || png.height <= 0 || png.width > 4096 || png.height > 4096) {
        return fail("size out of range");
      }
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks, so the parts are joined and
      // inflated as one after the loop.
      packed.insert(packed.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
    if (ended && at != b.size()) return fail("bytes after IEND");
  }
  // A row is a filter byte and then 3 bytes a pixel: width 2 gives 7.
  const std::size_t stride = 1 + 3 * static_cast<std::size_t>(png.width);
  Bytes rows(stride * png.height);
  // Goes in as the room in rows and comes back as the bytes written; a stream that is too short
  // can still give Z_OK, so the size is compared as well.
  uLongf size = rows.size();
  if (uncompress(rows.data(), &size, packed.data(), packed.size()) != Z_OK || size != rows.size()) {
    return fail("the pixel data does not inflate to the picture's rows");
  }
  png.pixels.resize(static_cast<std::size_t>(png.width) * png.height);
  for (int y = 0; y < png.height; ++y) {
    const std::uint8_t* row = rows.data() + stride * y;
    // Filter type 0 stores the bytes as they are; the other types would have to be undone first.
    if (row[0] != 0) return fail("a filtered row");
    for (int x = 0; x < png.width; ++x) {
      const std::uint8_t* p = row + 1 + 3 * x;
      png.pixels[static_cast<std::size_t>(y) * png.width + x] = p[0] << 16 | p[1] << 8 | p[2];
    }
  }
  return png;
}
