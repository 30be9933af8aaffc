/*
 * Turns a Replay into bytes and back. WriteReplay puts magic, version and fields through a Writer
 * and ends with four check bytes, lowest first; ReadReplay passes size, magic, version and check
 * sum before ReadBody parses the fields. ReadBody and ReadEvent take the fields in the order
 * WriteReplay and WriteEvent put them, so a change on one side needs its match on the other. Tick
 * times are kept as differences from the tick before, which keeps the numbers short.
 */
#include "replay/replay_format.h"

#include <array>
#include <cstdint>
#include <limits>

namespace {

constexpr std::size_t kMaxText = 255;
constexpr std::size_t kMaxRepeats = 16;
constexpr std::size_t kMaxKeys = 256;
// A frame takes at most 16 key events and what the controllers sent.
constexpr std::size_t kMaxEvents = 4096;
// Set beside the kind in a tick's first byte: a Frame with events is written as 0x10, one without
// as 0x00. The kinds must stay below this bit.
constexpr std::uint8_t kHasEvents = 0x10;

}  // namespace

std::uint32_t ReplayCheck(std::string_view bytes) {
  // Built on the first call and kept: each entry is one byte value taken through eight shifts, so
  // the loop over the bytes needs one lookup for each.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char ch : bytes)
    crc = table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

namespace {

// Moves the sign into the lowest bit, so that small values of either sign stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. Written as it is, a -1 would take ten bytes in Number.
std::uint64_t ZigZag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// The negated low bit is all ones for an odd number and flips the rest: 3 gives 1 ^ -1 = -2.
std::int64_t UnZigZag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

class Writer {
 public:
  void Byte(std::uint8_t b) { out.push_back(static_cast<char>(b)); }
  // Seven bits to a byte, lowest first, with the top bit set on all but the last: 300 becomes 0xAC
  // 0x02.
  void Number(std::uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<std::uint8_t>(v));
  }
  void Signed(std::int64_t v) { Number(ZigZag(v)); }
  void Text(std::string_view text) {
    // Cut to the length Reader::Text accepts; a longer text would make the whole replay
    // unreadable.
    text = text.substr(0, kMaxText);
    Number(text.size());
    out.append(text);
  }
  std::string out;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool Byte(std::uint8_t* b) {
    if (at_ >= bytes_.size()) return false;
    *b = static_cast<std::uint8_t>(bytes_[at_++]);
    return true;
  }
  bool Number(std::uint64_t* v) {
    *v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t b = 0;
      if (!Byte(&b)) return false;
      // Nine bytes carry 63 bits, so the tenth has room for one bit only.
      if (shift == 63 && b > 1) return false;  // past 64 bits
      *v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }
  // A number above `max` fails here instead of being cut down to fit T.
  template <typename T>
  bool Bounded(T* v, std::uint64_t max = std::numeric_limits<T>::max()) {
    std::uint64_t n = 0;
    if (!Number(&n) || n > max) return false;
    *v = static_cast<T>(n);
    return true;
  }
  bool Signed(std::int64_t* v, std::int64_t min, std::int64_t max) {
    std::uint64_t n = 0;
    if (!Number(&n)) return false;
    *v = UnZigZag(n);
    return *v >= min && *v <= max;
  }
  bool Text(std::string* text) {
    std::size_t n = 0;
    if (!Bounded(&n, kMaxText) || n > Left()) return false;
    text->assign(bytes_.substr(at_, n));
    at_ += n;
    return true;
  }
  // A count of items that take at least `each` bytes: never more than
  // the bytes left could hold.
  bool Count(std::size_t* n, std::size_t max, std::size_t each) {
    // Dividing avoids a product that could overflow: 10 bytes left at 3 each allow 3 items.
    // Callers resize by this count, so a false one must fail before memory is taken for it.
    return Bounded(n, max) && *n <= Left() / each;
  }
  std::size_t Left() const { return bytes_.size() - at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

constexpr std::int64_t kI32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kI32Max = std::numeric_limits<std::int32_t>::max();

// The difference wraps in 32 bits and is taken as signed: a stamp 5 ms before its tick is written
// as -5, even if the tick count passed zero between them. ReadEvent adds it back with the same
// wrapping.
void WriteEvent(Writer& w, const ReplayEvent& e, std::uint32_t tickMs) {
  w.Byte(e.kind);
  // Stamps lie near their frame's time: kept as the difference.
  const auto stamp = static_cast<std::int32_t>(e.time - tickMs);
  switch (e.kind) {
    case ReplayEvent::Key:
      w.Byte(e.code);
      w.Byte(e.down ? 1 : 0);
      w.Signed(stamp);
      break;
    case ReplayEvent::Pad:
      w.Byte(e.padKind);
      w.Byte(e.code);
      w.Signed(e.value);
      w.Signed(e.pad);
      w.Signed(stamp);
      break;
    case ReplayEvent::KeyRefresh:
      w.Number(e.keysDown.size());
      for (const std::uint8_t key : e.keysDown) w.Byte(key);
      break;
    case ReplayEvent::KeyRepeat:
    case ReplayEvent::PadRepeat:
    case ReplayEvent::PadRelease:
      break;
  }
}

bool ReadEvent(Reader& r, ReplayEvent* e, std::uint32_t tickMs) {
  std::uint8_t kind = 0;
  if (!r.Byte(&kind) || kind > ReplayEvent::kLastKind) return false;
  e->kind = static_cast<ReplayEvent::Kind>(kind);
  std::int64_t stamp = 0;
  std::uint8_t flag = 0;
  std::int64_t value = 0;
  std::int64_t pad = 0;
  switch (e->kind) {
    case ReplayEvent::Key:
      if (!r.Byte(&e->code) || !r.Byte(&flag) || flag > 1) return false;
      e->down = flag == 1;
      if (!r.Signed(&stamp, kI32Min, kI32Max)) return false;
      break;
    case ReplayEvent::Pad:
      if (!r.Byte(&e->padKind) || !r.Byte(&e->code)) return false;
      if (!r.Signed(&value, std::numeric_limits<std::int16_t>::min(),
                    std::numeric_limits<std::int16_t>::max()) ||
          !r.Signed(&pad, kI32Min, kI32Max) || !r.Signed(&stamp, kI32Min, kI32Max)) {
        return false;
      }
      e->value = static_cast<std::int16_t>(value);
      e->pad = static_cast<std::int32_t>(pad);
      break;
    case ReplayEvent::KeyRefresh: {
      std::size_t n = 0;
      if (!r.Count(&n, kMaxKeys, 1)) return false;
      e->keysDown.resize(n);
      for (std::size_t i = 0; i < n; ++i) {
        if (!r.Byte(&e->keysDown[i])) return false;
        // The codes must rise strictly, which also rules out a key listed twice.
        if (i > 0 && e->keysDown[i] <= e->keysDown[i - 1]) return false;
      }
      // No stamp is written for this kind, so `time` keeps its default, as it does for the repeats
      // and the release below.
      return true;
    }
    case ReplayEvent::KeyRepeat:
    case ReplayEvent::PadRepeat:
    case ReplayEvent::PadRelease:
      return true;
  }
  e->time = tickMs + static_cast<std::uint32_t>(static_cast<std::int32_t>(stamp));
  return true;
}

// The body after magic and version; false at the first value that cannot be.
bool ReadBody(Reader& r, Replay* out) {
  Replay& rp = *out;
  std::int64_t score = 0;
  if (!r.Text(&rp.skin) || !r.Text(&rp.when) || !r.Bounded(&rp.seed) ||
      !r.Bounded(&rp.drawn, Replay::kMaxDrawn) || !r.Bounded(&rp.nextPieceId) ||
      !r.Signed(&score, kI32Min, kI32Max) || !r.Bounded(&rp.rows)) {
    return false;
  }
  rp.score = static_cast<std::int32_t>(score);
  std::size_t n = 0;
  if (!r.Count(&n, kMaxKeys, 1)) return false;
  rp.keys.resize(n);
  for (std::uint8_t& key : rp.keys) {
    if (!r.Byte(&key)) return false;
  }
  // The last argument is the fewest bytes an item can take: here one for the code and one for the
  // shortest `since`.
  if (!r.Count(&n, kMaxKeys, 2)) return false;
  rp.heldKeys.resize(n);
  for (HeldKey& key : rp.heldKeys) {
    if (!r.Byte(&key.code) || !r.Bounded(&key.since)) return false;
  }
  if (!r.Count(&n, kMaxRepeats, 3)) return false;
  rp.repeats.resize(n);
  for (RepeatState& repeat : rp.repeats) {
    std::uint8_t waiting = 0;
    if (!r.Bounded(&repeat.key) || !r.Bounded(&repeat.count) || !r.Byte(&waiting) || waiting > 1) {
      return false;
    }
    repeat.waitingForFirst = waiting == 1;
  }
  // A tick takes at least its head and two differences, three bytes. One without ticks is refused,
  // as front() at the end needs the starting frame.
  if (!r.Count(&n, std::numeric_limits<std::uint32_t>::max(), 3) || n == 0) return false;
  rp.ticks.resize(n);
  // Both sides begin from a default FrameTime, so the first tick's differences hold its whole
  // time.
  FrameTime previous;
  for (ReplayTick& tick : rp.ticks) {
    std::uint8_t head = 0;
    // Any bit besides the flag and the kind makes the value larger than the last kind, so unknown
    // bits are refused too.
    if (!r.Byte(&head) || (head & ~kHasEvents) > ReplayTick::kLastKind) return false;
    tick.kind = static_cast<ReplayTick::Kind>(head & ~kHasEvents);
    std::uint32_t ms = 0;
    std::int64_t us = 0;
    if (!r.Bounded(&ms) || !r.Signed(&us, -(std::int64_t{1} << 52), std::int64_t{1} << 52)) {
      return false;
    }
    tick.time.milliseconds = previous.milliseconds + ms;
    tick.time.microseconds = previous.microseconds + us;
    // The difference and the running time are each held to 2^52 either way, so that adding the
    // next difference stays far inside 64 bits.
    if (tick.time.microseconds < -(std::int64_t{1} << 52) ||
        tick.time.microseconds > (std::int64_t{1} << 52)) {
      return false;
    }
    previous = tick.time;
    if ((head & kHasEvents) == 0) continue;
    // The writer sets the flag only for a Frame that has events, so the flag on another kind, or
    // with a count of zero, is refused.
    if (tick.kind != ReplayTick::Frame) return false;
    std::size_t events = 0;
    if (!r.Count(&events, kMaxEvents, 1) || events == 0) return false;
    tick.events.resize(events);
    for (ReplayEvent& e : tick.events) {
      if (!ReadEvent(r, &e, tick.time.milliseconds)) return false;
    }
  }
  return rp.ticks.front().kind == ReplayTick::Frame;
}

}  // namespace

std::string WriteReplay(const Replay& rp) {
  Writer w;
  w.out.append(kReplayMagic);
  w.Number(Replay::kVersion);
  w.Text(rp.skin);
  w.Text(rp.when);
  w.Number(rp.seed);
  w.Number(rp.drawn);
  w.Number(rp.nextPieceId);
  w.Signed(rp.score);
  w.Number(rp.rows);
  w.Number(rp.keys.size());
  for (const std::uint8_t key : rp.keys) w.Byte(key);
  w.Number(rp.heldKeys.size());
  for (const HeldKey& key : rp.heldKeys) {
    w.Byte(key.code);
    w.Number(key.since);
  }
  w.Number(rp.repeats.size());
  for (const RepeatState& repeat : rp.repeats) {
    w.Number(repeat.key);
    w.Number(repeat.count);
    w.Byte(repeat.waitingForFirst ? 1 : 0);
  }
  w.Number(rp.ticks.size());
  FrameTime previous;
  for (const ReplayTick& tick : rp.ticks) {
    // Events on a tick of another kind are not written, since ReadBody would refuse the file for
    // them.
    const bool events = tick.kind == ReplayTick::Frame && !tick.events.empty();
    w.Byte(static_cast<std::uint8_t>(tick.kind | (events ? kHasEvents : 0)));
    w.Number(tick.time.milliseconds - previous.milliseconds);
    w.Signed(tick.time.microseconds - previous.microseconds);
    previous = tick.time;
    if (!events) continue;
    w.Number(tick.events.size());
    for (const ReplayEvent& e : tick.events) WriteEvent(w, e, tick.time.milliseconds);
  }
  // The check covers everything written so far, magic and version included.
  const std::uint32_t crc = ReplayCheck(w.out);
  for (int i = 0; i < 4; ++i) w.Byte(static_cast<std::uint8_t>(crc >> (8 * i)));
  return std::move(w.out);
}

ReplayRead ReadReplay(std::string_view bytes) {
  ReplayRead read;
  if (bytes.size() > kMaxReplayBytes) {
    read.error = "too large for a replay";
    return read;
  }
  if (bytes.substr(0, kReplayMagic.size()) != kReplayMagic) {
    read.error = "not a Morvelan replay";
    return read;
  }
  // The version is looked at before the check sum, so that a file of a later format is reported as
  // newer and not as damaged, whatever follows its version.
  Reader header(bytes.substr(kReplayMagic.size()));
  std::uint64_t version = 0;
  if (!header.Number(&version) || version == 0) {
    read.error = "damaged (no format version)";
    return read;
  }
  if (version > Replay::kVersion) {
    read.newer = true;
    read.error = "made by a newer Morvelan (replay format " + std::to_string(version) +
                 "; this one reads format " + std::to_string(Replay::kVersion) + ")";
    return read;
  }
  // The shortest version takes one byte and the check four. Below that, the last four bytes would
  // reach into the version or the magic.
  if (bytes.size() < kReplayMagic.size() + 5) {
    read.error = "damaged (cut short)";
    return read;
  }
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  std::uint32_t stored = 0;
  for (int i = 0; i < 4; ++i) {
    stored |= std::uint32_t{static_cast<std::uint8_t>(bytes[body.size() + i])} << (8 * i);
  }
  if (ReplayCheck(body) != stored) {
    read.error = "damaged (its check sum does not match: cut short or changed)";
    return read;
  }
  Reader r(body.substr(kReplayMagic.size()));
  std::uint64_t again = 0;
  // Steps over the version already read, this time in a reader that ends before the check bytes.
  r.Number(&again);
  Replay replay;
  // Bytes left over after the last tick are refused as well: the body must be used up exactly.
  if (!ReadBody(r, &replay) || r.Left() != 0) {
    read.error = "damaged (a value out of place)";
    return read;
  }
  read.replay = std::move(replay);
  return read;
}
