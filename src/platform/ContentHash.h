#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>

// A hash of bytes that tells whether they are still the same (XXH3, 128 bits): a change, an
// accidental one or another program's, gives another hash all but certainly, but bytes could be
// made on purpose to match it, so it proves nothing against an adversary (SHA-256 does that,
// ХешSha256). It hashes at the speed of memory, about ten times faster than SHA-256 here, for
// what is hashed at every opening of a file and compared only in this run.
class ХешСодержимого {
public:
    ХешСодержимого();
    ~ХешСодержимого();
    ХешСодержимого(const ХешСодержимого&) = delete;
    ХешСодержимого& operator=(const ХешСодержимого&) = delete;
    void добавить(const char* data, std::size_t size);
    // The 16 bytes of the hash of everything given (the most significant first); the hash starts
    // anew after it.
    QByteArray итог();

    // The hash of bytes given at once.
    static QByteArray из(QByteArrayView bytes);

private:
    struct XXH3_state_s* m_state;
};
