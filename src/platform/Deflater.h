#pragma once

// The deflate that makes an archive's pieces: libdeflate (about three times faster at the
// same level), or zlib (each piece primed with the 32 KB before it; also where libdeflate
// fails).
enum class Deflater { Libdeflate, Zlib };
