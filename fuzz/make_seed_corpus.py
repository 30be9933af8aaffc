#!/usr/bin/env python3
"""Writes the valid seed inputs of corpus/<target>/ (seed-*). Crashers found
by the campaigns sit beside them as crash-* and are kept by hand."""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def dib(width, height, bits, compression=0, clr_used=0, table=(), rows=None):
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, compression, 0, 0, 0,
                         clr_used, 0)
    stride = (width * bits + 31) // 32 * 4
    if rows is None:  # a simple ramp, different in every row
        rows = bytes((x * 37 + y * 11) & 0xFF for y in range(abs(height)) for x in range(stride))
    return header + b''.join(struct.pack('<I', v) for v in table) + rows


def dibs():
    pal2 = [0x00FF00, 0xFF0000]
    pal16 = [i * 0x111111 for i in range(16)]
    pal256 = [i * 0x010101 for i in range(256)]
    out = {}
    for name, args in {
        '1bpp': (1, 0, 0, pal2),
        '4bpp': (4, 0, 0, pal16),
        '8bpp': (8, 0, 0, pal256),
        '8bpp-clrused16': (8, 0, 16, pal16),
        '16bpp-555': (16, 0, 0, ()),
        '16bpp-565': (16, 3, 0, (0xF800, 0x07E0, 0x001F)),
        '24bpp': (24, 0, 0, ()),
        '32bpp': (32, 0, 0, ()),
        '32bpp-bitfields': (32, 3, 0, (0x000000FF, 0x0000FF00, 0x00FF0000)),
    }.items():
        bits, compression, clr_used, table = args
        out[name + '-bottomup'] = dib(5, 3, bits, compression, clr_used, table)
        out[name + '-topdown'] = dib(5, -3, bits, compression, clr_used, table)
    return out


def dib_v45(header_size, width, height, bits, compression=0, masks=(0, 0, 0, 0), table=(),
            gap=0):
    """A V4 (108) or V5 (124) header with its masks inside, then the table,
    `gap` bytes, and the rows; with its file header, whose pixel offset
    points past the gap."""
    header = struct.pack('<IiiHHIIiiII', header_size, width, height, 1, bits, compression, 0,
                         2835, 2835, 0, 0)
    header += struct.pack('<IIII', *masks) + b'BGRs' + bytes(36 + 12)
    if header_size == 124:
        header += struct.pack('<IIII', 4, 0, 0, 0)
    stride = (width * bits + 31) // 32 * 4
    rows = bytes((x * 37 + y * 11) & 0xFF for y in range(abs(height)) for x in range(stride))
    body = header + b''.join(struct.pack('<I', v) for v in table) + bytes(gap)
    offset = 14 + len(body)
    body += rows
    return b'BM' + struct.pack('<IHHI', 14 + len(body), 0, 0, offset) + body


def chunk(cid, payload, size=None):
    data = cid + struct.pack('<I', len(payload) if size is None else size) + payload
    return data + (b'\0' if len(payload) % 2 else b'')


def fmt(channels, rate, bits, tag=1):
    align = channels * bits // 8
    return struct.pack('<HHIIHH', tag, channels, rate, rate * align, align, bits)


def riff(*chunks):
    body = b'WAVE' + b''.join(chunks)
    return b'RIFF' + struct.pack('<I', len(body)) + body


def wavs():
    samples = bytes(range(64))
    return {
        'pcm8-mono': riff(chunk(b'fmt ', fmt(1, 11025, 8)), chunk(b'data', samples)),
        'pcm16-stereo': riff(chunk(b'fmt ', fmt(2, 22050, 16)), chunk(b'data', samples)),
        'fmt18': riff(chunk(b'fmt ', fmt(1, 8000, 8) + b'\0\0'), chunk(b'data', samples)),
        'list-between': riff(chunk(b'fmt ', fmt(1, 8000, 8)), chunk(b'LIST', b'INFOabc'),
                             chunk(b'data', samples)),
        'data-first': riff(chunk(b'data', samples[:33]), chunk(b'fmt ', fmt(1, 8000, 8))),
        'adpcm-extra': riff(chunk(b'fmt ', fmt(1, 8000, 4, tag=2) + struct.pack('<H', 4) +
                                  b'\x01\x02\x03\x04'), chunk(b'data', samples)),
        'empty-data': riff(chunk(b'fmt ', fmt(1, 8000, 8)), chunk(b'data', b'')),
        'float32': riff(chunk(b'fmt ', fmt(1, 8000, 32, tag=3) + b'\0\0'),
                        chunk(b'fact', struct.pack('<I', 16)),
                        chunk(b'data', struct.pack('<16f', *[i / 16 for i in range(16)]))),
        'extensible-pcm16': riff(chunk(b'fmt ', extensible(2, 22050, 16, 1)),
                                 chunk(b'data', samples)),
        'extensible-float': riff(chunk(b'fmt ', extensible(1, 8000, 32, 3)),
                                 chunk(b'data', samples)),
        # The RIFF size of some old tools: the "fmt " chunk alone.
        'riff-size-fmt-only': b'RIFF' + struct.pack('<I', 4 + 8 + 16) + b'WAVE' +
                              chunk(b'fmt ', fmt(1, 8000, 8)) + chunk(b'data', samples),
    }


GUID_TAIL = b'\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71'


def extensible(channels, rate, bits, sub):
    return (fmt(channels, rate, bits, tag=0xFFFE) + struct.pack('<HHI', 22, bits, 3) +
            struct.pack('<H', sub) + GUID_TAIL)


def layouts():
    lines = ['; a skin', '[images]'] + ['%s=Skin\\%s.bmp' % (k, k) for k in (
        'title', 'pause', 'optionscreen', 'gameover', 'background', 'start', 'options', 'exit',
        'line', 'left', 'right', 't', 'block', 'z', 's')]
    for name, box in (('board', (300, 60, 200, 400)), ('name', (40, 40, 220, 60)),
                      ('preview1', (570, 100, 120, 120)), ('preview2', (580, 260, 100, 100)),
                      ('preview3', (580, 390, 100, 100)), ('score', (50, 340, 200, 40)),
                      ('store', (100, 170, 100, 100))):
        lines += ['[%s]' % name] + ['%s=%d' % kv for kv in zip(('x', 'y', 'width', 'height'), box)]
    text = '\r\n'.join(lines) + '\r\n'
    return {
        'crlf': text.encode(),
        'lf-bom': b'\xef\xbb\xbf' + text.replace('\r\n', '\n').encode(),
        'utf16le': b'\xff\xfe' + text.replace('title.bmp', 'titre-\u00e9t\u00e9.bmp').encode('utf-16-le'),
        'utf16be': b'\xfe\xff' + text.encode('utf-16-be'),
        'extremes': ('[board]\nx=2147483647\ny=-2147483648\nwidth="99999999999"\n'
                     'height= -1 ; note\n[Board]\nx=1\n').encode(),
    }


def songs():
    """Short songs made by lame, when it is there: a tone, and one with an
    ID3 tag."""
    if not shutil.which('lame'):
        return {}
    out = {}
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'tone.wav')
        samples = b''.join(struct.pack('<h', int(8000 * math.sin(i / 8))) for i in range(4000))
        with open(wav, 'wb') as f:
            f.write(riff(chunk(b'fmt ', fmt(1, 8000, 16)), chunk(b'data', samples)))
        for name, extra in (('tone', []), ('id3', ['--tt', 'Morvelan', '--add-id3v2'])):
            mp3 = os.path.join(tmp, name + '.mp3')
            subprocess.run(['lame', '--quiet', '-b', '8', '-m', 'm'] + extra + [wav, mp3],
                           check=True)
            with open(mp3, 'rb') as f:
                out[name] = f.read()
    return out


def texts():
    def text(x, y, s):
        return struct.pack('<hh', x, y) + b''.join(struct.pack('<I', ord(c)) for c in s)
    return {
        'score': text(10, 10, 'SCORE 1234567890'),
        'lower-and-past-z': text(0, 0, 'abc[]{}~'),
        'off-target': text(-40, 50, 'WXYZ'),
        'outside-bmp': struct.pack('<hh', 5, 5) + struct.pack('<iII', -1, 0x10FFFF, 0xFFFFFFFF),
    }


def varint(v):
    out = bytearray()
    while v >= 0x80:
        out.append((v & 0x7F) | 0x80)
        v >>= 7
    out.append(v)
    return bytes(out)


def zigzag(v):
    return varint((v << 1) ^ (v >> 63) if v < 0 else v << 1)


def text(s):
    return varint(len(s)) + s.encode()


def replay(ticks, keys=b'', held=(), repeats=(), score=0, rows=0):
    """A replay file as docs/replay-format.md describes it. `ticks` are
    (kind, ms delta, us delta, [event bytes...])."""
    body = b'MVREPLAY' + varint(1) + text('default') + text('2027-01-02 23:45:01')
    body += varint(4711) + varint(12) + varint(1) + zigzag(score) + varint(rows)
    body += varint(len(keys)) + keys
    body += varint(len(held)) + b''.join(bytes([c]) + varint(t) for c, t in held)
    body += varint(len(repeats)) + b''.join(varint(k) + varint(n) + bytes([w])
                                            for k, n, w in repeats)
    body += varint(len(ticks))
    for kind, ms, us, events in ticks:
        body += bytes([kind | (0x10 if events else 0)]) + varint(ms) + zigzag(us)
        if events:
            body += varint(len(events)) + b''.join(events)
    return body + struct.pack('<I', zlib.crc32(body))


def replays():
    key = lambda code, down, stamp: bytes([0, code, down]) + zigzag(stamp)
    pad = bytes([1, 2, 1]) + zigzag(-32768) + zigzag(3) + zigzag(-4)
    refresh = bytes([5]) + varint(2) + bytes([0x1F, 0xCB])
    keys = bytes([0x2E, 0x2D, 0x18, 0x19, 0x10, 0x1F, 0xCB, 0xCD, 0xD0, 0xC8, 0x1F, 0x1E, 0x39,
                  0x23, 0x32, 0x31, 0x0C, 0x0D])
    frames = [(0, 16, 16000, []) for _ in range(5)]
    return {
        'one-frame': replay([(0, 50000, 50000000, [])]),
        'keys-and-pad': replay([(0, 50000, 50000000, [key(0x1F, 1, -3), bytes([2])]),
                                (0, 16, 16012, [key(0xCB, 1, -1), key(0xCB, 0, 0), bytes([2]),
                                                pad, bytes([3])]),
                                (3, 5, 5000, []), (2, 900, 900000, []),
                                (0, 16, 16000, [refresh, bytes([4])])] + frames +
                               [(1, 16, 16000, []), (1, 17, 17000, [])],
                               keys=keys, held=((0x1F, 49990),),
                               repeats=((0xCB, 0, 1), (0xCD, 2, 0)), score=5, rows=1),
        'wrapping-clock': replay([(0, 0xFFFFFFF0, 1 << 40, []), (0, 32, 32000, [])]),
    }


def write(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'seed-' + name), 'wb') as f:
        f.write(data)


def main():
    for i, (name, d) in enumerate(sorted(dibs().items())):
        for selector in range(3):
            if (i + selector) % 2 == 0:  # every format at two of the three depths
                write('dib_fuzz', '%s-%dbpp' % (name, (32, 24, 16)[selector]),
                      bytes([selector]) + d)
        write('bmp_file_fuzz', name, b'BM' + bytes(12) + d)
    # A selector of 3 or more also stretches the DIB onto a small surface.
    for name, selector in (('1bpp-bottomup', 2), ('24bpp-topdown', 1),
                           ('32bpp-bitfields-bottomup', 0)):
        write('dib_fuzz', 'stretched-%s-%dbpp' % (name, (32, 24, 16)[selector]),
              bytes([selector + 3]) + dibs()[name])
    write('bmp_file_fuzz', 'header-only', b'BM' + bytes(12))
    for name, w in wavs().items():
        write('wav_fuzz', name, w)
    for name, t in texts().items():
        write('font_text_fuzz', name, t)
    for size in (108, 124):
        for name, args in {
            '1bpp': (1, 0, (0, 0, 0, 0), (0x00FF00, 0xFF0000)),
            '8bpp': (8, 0, (0, 0, 0, 0), [i * 0x010101 for i in range(256)]),
            '16bpp-565': (16, 3, (0xF800, 0x07E0, 0x001F, 0), ()),
            '24bpp': (24, 0, (0, 0, 0, 0), ()),
            '32bpp-argb': (32, 3, (0xFF0000, 0xFF00, 0xFF, 0xFF000000), ()),
        }.items():
            bits, compression, masks, table = args
            write('bmp_file_fuzz', 'v%d-%s' % (4 if size == 108 else 5, name),
                  dib_v45(size, 5, 3, bits, compression, masks, table, gap=2))
    for name, text in layouts().items():
        write('ini_fuzz', name, text)
        write('skin_check_fuzz', name, text)
    for name, song in songs().items():
        write('mp3_fuzz', name, song)
    for name, data in replays().items():
        write('replay_fuzz', name, b'\x01' + data)  # its check made to match
    return 0


if __name__ == '__main__':
    sys.exit(main())
