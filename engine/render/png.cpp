#include "engine/render/png.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/log.h"

namespace hb {

namespace {

uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, uint32_t(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(out.data() + start, out.size() - start));
}

uint32_t get32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Inflate (RFC 1951). Returns false on malformed data.
class Inflater {
public:
  Inflater(const uint8_t* d, size_t n) : d_(d), n_(n) {}

  bool run(std::vector<uint8_t>& out) {
    bool last = false;
    while (!last) {
      if (!bits(1, last)) return false;
      uint32_t type;
      if (!bits(2, type)) return false;
      if (type == 0) {
        bitPos_ = (bitPos_ + 7) & ~size_t(7);
        size_t byte = bitPos_ / 8;
        if (byte + 4 > n_) return false;
        uint32_t len = d_[byte] | uint32_t(d_[byte + 1]) << 8;
        uint32_t nlen = d_[byte + 2] | uint32_t(d_[byte + 3]) << 8;
        if ((len ^ 0xFFFF) != nlen || byte + 4 + len > n_) return false;
        out.insert(out.end(), d_ + byte + 4, d_ + byte + 4 + len);
        bitPos_ = (byte + 4 + len) * 8;
      } else if (type == 1) {
        std::array<uint8_t, 320> lens{};
        for (int i = 0; i < 144; ++i) lens[size_t(i)] = 8;
        for (int i = 144; i < 256; ++i) lens[size_t(i)] = 9;
        for (int i = 256; i < 280; ++i) lens[size_t(i)] = 7;
        for (int i = 280; i < 288; ++i) lens[size_t(i)] = 8;
        for (int i = 288; i < 320; ++i) lens[size_t(i)] = 5;
        Huff lit, dist;
        build(lit, lens.data(), 288);
        build(dist, lens.data() + 288, 32);
        if (!codes(out, lit, dist)) return false;
      } else if (type == 2) {
        uint32_t hlit, hdist, hclen;
        if (!bits(5, hlit) || !bits(5, hdist) || !bits(4, hclen)) return false;
        hlit += 257, hdist += 1, hclen += 4;
        static const int order[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                      11, 4,  12, 3, 13, 2, 14, 1, 15};
        std::array<uint8_t, 19> cl{};
        for (uint32_t i = 0; i < hclen; ++i) {
          uint32_t v;
          if (!bits(3, v)) return false;
          cl[size_t(order[i])] = uint8_t(v);
        }
        Huff clh;
        build(clh, cl.data(), 19);
        std::array<uint8_t, 320> lens{};
        uint32_t i = 0;
        while (i < hlit + hdist) {
          int sym = decode(clh);
          if (sym < 0) return false;
          if (sym < 16) {
            lens[i++] = uint8_t(sym);
          } else {
            uint32_t rep, val = 0;
            if (sym == 16) {
              if (i == 0 || !bits(2, rep)) return false;
              val = lens[i - 1], rep += 3;
            } else if (sym == 17) {
              if (!bits(3, rep)) return false;
              rep += 3;
            } else {
              if (!bits(7, rep)) return false;
              rep += 11;
            }
            if (i + rep > hlit + hdist) return false;
            while (rep--) lens[i++] = uint8_t(val);
          }
        }
        Huff lit, dist;
        build(lit, lens.data(), int(hlit));
        build(dist, lens.data() + hlit, int(hdist));
        if (!codes(out, lit, dist)) return false;
      } else {
        return false;
      }
    }
    return true;
  }

private:
  struct Huff {
    std::array<uint16_t, 16> count{};
    std::array<uint16_t, 320> symbol{};
  };

  bool bits(int n, uint32_t& v) {
    v = 0;
    for (int i = 0; i < n; ++i, ++bitPos_) {
      if (bitPos_ / 8 >= n_) return false;
      v |= uint32_t((d_[bitPos_ / 8] >> (bitPos_ % 8)) & 1) << i;
    }
    return true;
  }
  bool bits(int n, bool& b) {
    uint32_t v;
    if (!bits(n, v)) return false;
    b = v != 0;
    return true;
  }
  static void build(Huff& h, const uint8_t* lens, int n) {
    h.count.fill(0);
    for (int i = 0; i < n; ++i) ++h.count[lens[i]];
    h.count[0] = 0;
    std::array<uint16_t, 16> offs{};
    for (int i = 1; i < 16; ++i)
      offs[size_t(i)] = uint16_t(offs[size_t(i - 1)] + h.count[size_t(i - 1)]);
    for (int i = 0; i < n; ++i)
      if (lens[i]) h.symbol[offs[lens[i]]++] = uint16_t(i);
  }
  int decode(const Huff& h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      uint32_t b;
      if (!bits(1, b)) return -1;
      code |= int(b);
      int count = h.count[size_t(len)];
      if (code - count < first) return h.symbol[size_t(index + (code - first))];
      index += count, first += count;
      first <<= 1, code <<= 1;
    }
    return -1;
  }
  bool codes(std::vector<uint8_t>& out, const Huff& lit, const Huff& dist) {
    static const uint16_t lbase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const uint8_t lext[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const uint16_t dbase[30] = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const uint8_t dext[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    for (;;) {
      int sym = decode(lit);
      if (sym < 0) return false;
      if (sym < 256) {
        out.push_back(uint8_t(sym));
      } else if (sym == 256) {
        return true;
      } else {
        sym -= 257;
        if (sym >= 29) return false;
        uint32_t e;
        if (!bits(lext[sym], e)) return false;
        size_t len = lbase[sym] + e;
        int ds = decode(dist);
        if (ds < 0 || ds >= 30 || !bits(dext[ds], e)) return false;
        size_t d = dbase[ds] + e;
        if (d > out.size()) return false;
        size_t from = out.size() - d;
        for (size_t i = 0; i < len; ++i) out.push_back(out[from + i]);
      }
    }
  }

  const uint8_t* d_;
  size_t n_;
  size_t bitPos_ = 0;
};

uint8_t paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return uint8_t(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

} // namespace

bool writePng(const std::string& path, const Image& img) {
  if (img.empty() || img.rgba.size() != size_t(img.width) * size_t(img.height) * 4) {
    log::error("png: refusing to write an empty or malformed image to ", path);
    return false;
  }
  std::vector<uint8_t> raw;
  const size_t row = size_t(img.width) * 4;
  raw.reserve((row + 1) * size_t(img.height));
  for (int y = 0; y < img.height; ++y) {
    raw.push_back(0); // filter: none
    raw.insert(raw.end(), img.rgba.begin() + long(row * size_t(y)),
               img.rgba.begin() + long(row * size_t(y + 1)));
  }
  std::vector<uint8_t> z{0x78, 0x01};
  for (size_t pos = 0; pos < raw.size() || pos == 0;) {
    size_t len = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + len >= raw.size();
    z.push_back(last ? 1 : 0);
    z.insert(z.end(), {uint8_t(len), uint8_t(len >> 8), uint8_t(~len), uint8_t(~len >> 8)});
    z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + len));
    pos += len;
    if (last) break;
  }
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
  put32(z, b << 16 | a);

  std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, uint32_t(img.width));
  put32(ihdr, uint32_t(img.height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, deflate, no filter set, no interlace
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});

  std::ofstream f(path, std::ios::binary);
  if (!f) {
    log::error("png: cannot open ", path, " for writing");
    return false;
  }
  f.write(reinterpret_cast<const char*>(out.data()), long(out.size()));
  if (!f) {
    log::error("png: write failed for ", path);
    return false;
  }
  return true;
}

Image readPng(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    log::error("png: cannot open ", path);
    return {};
  }
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (d.size() < 8 || std::memcmp(d.data(), sig, 8) != 0) {
    log::error("png: ", path, " is not a PNG file");
    return {};
  }
  int w = 0, h = 0, depth = 0, ctype = 0, interlace = 0;
  std::vector<uint8_t> z;
  for (size_t p = 8; p + 12 <= d.size();) {
    uint32_t len = get32(&d[p]);
    if (p + 12 + len > d.size()) break;
    const uint8_t* type = &d[p + 4];
    const uint8_t* body = &d[p + 8];
    if (crc32(type, len + 4) != get32(body + len)) {
      log::error("png: bad chunk checksum in ", path);
      return {};
    }
    if (!std::memcmp(type, "IHDR", 4) && len >= 13) {
      w = int(get32(body)), h = int(get32(body + 4));
      depth = body[8], ctype = body[9], interlace = body[12];
    } else if (!std::memcmp(type, "IDAT", 4)) {
      z.insert(z.end(), body, body + len);
    } else if (!std::memcmp(type, "IEND", 4)) {
      break;
    }
    p += 12 + len;
  }
  const int channels = ctype == 6 ? 4 : ctype == 2 ? 3 : ctype == 0 ? 1 : ctype == 4 ? 2 : 0;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || depth != 8 || channels == 0 || interlace ||
      z.size() < 2) {
    log::error("png: unsupported PNG in ", path, " (8-bit grey/RGB/RGBA, not interlaced only)");
    return {};
  }
  std::vector<uint8_t> raw;
  Inflater inf(z.data() + 2, z.size() - 2);
  const size_t stride = size_t(w) * size_t(channels);
  if (!inf.run(raw) || raw.size() < (stride + 1) * size_t(h)) {
    log::error("png: corrupt image data in ", path);
    return {};
  }
  std::vector<uint8_t> px(stride * size_t(h));
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = &raw[(stride + 1) * size_t(y)];
    uint8_t filter = src[0];
    ++src;
    uint8_t* dst = &px[stride * size_t(y)];
    const uint8_t* up = y ? dst - stride : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      int a = i >= size_t(channels) ? dst[i - size_t(channels)] : 0;
      int b = up ? up[i] : 0;
      int c = (up && i >= size_t(channels)) ? up[i - size_t(channels)] : 0;
      int v = src[i];
      switch (filter) {
      case 1:
        v += a;
        break;
      case 2:
        v += b;
        break;
      case 3:
        v += (a + b) / 2;
        break;
      case 4:
        v += paeth(a, b, c);
        break;
      default:
        break;
      }
      dst[i] = uint8_t(v);
    }
  }
  Image img(w, h);
  for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) {
    const uint8_t* s = &px[i * size_t(channels)];
    uint8_t* o = &img.rgba[i * 4];
    switch (channels) {
    case 4:
      std::memcpy(o, s, 4);
      break;
    case 3:
      o[0] = s[0], o[1] = s[1], o[2] = s[2], o[3] = 255;
      break;
    case 2:
      o[0] = o[1] = o[2] = s[0], o[3] = s[1];
      break;
    default:
      o[0] = o[1] = o[2] = s[0], o[3] = 255;
      break;
    }
  }
  return img;
}

} // namespace hb
