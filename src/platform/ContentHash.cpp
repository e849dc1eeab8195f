/*
 * Feeds bytes to a streaming XXH3 state piece by piece, or hashes one buffer in a single call, and
 * gives both results in the same canonical byte order, so a hash made in pieces equals one made at
 * once.
 */
#include <xxhash.h>

#include "platform/ContentHash.h"

namespace {

QByteArray canonical(XXH128_hash_t hash) {
    XXH128_canonical_t bytes;
    XXH128_canonicalFromHash(&bytes, hash);
    return QByteArray(reinterpret_cast<const char*>(bytes.digest), static_cast<qsizetype>(sizeof bytes.digest));
}

}  // namespace

ХешСодержимого::ХешСодержимого() : m_state(XXH3_createState()) {
    if (m_state)
        XXH3_128bits_reset(m_state);
}

ХешСодержимого::~ХешСодержимого() { XXH3_freeState(m_state); }

void ХешСодержимого::добавить(const char* data, std::size_t size) {
    if (m_state)
        XXH3_128bits_update(m_state, data, size);
}

QByteArray ХешСодержимого::итог() {
    // Without a state the result is an empty array instead of 16 bytes.
    if (!m_state)
        return {};
    const QByteArray hash = canonical(XXH3_128bits_digest(m_state));
    XXH3_128bits_reset(m_state);
    return hash;
}

QByteArray ХешСодержимого::из(QByteArrayView bytes) {
    return canonical(XXH3_128bits(bytes.data(), static_cast<size_t>(bytes.size())));
}
