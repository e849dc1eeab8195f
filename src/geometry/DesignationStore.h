#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/LargeBuffers.h"

// Designations made by the million (the numbers an import gives its points, the designations
// its file holds) kept in a few large blocks instead of a heap block each: each is a QString
// over its characters in a block (QString::fromRawData), good while the store lives. A text
// changed later is copied out of the block by Qt as any raw text is; a copy of such a QString
// still names the block, so the store lives as long as anything that keeps them (an import's
// run keeps its records, its point registry and this store together).
class ХранилищеОбозначений {
public:
    ХранилищеОбозначений() = default;
    ХранилищеОбозначений(const ХранилищеОбозначений&) = delete;
    ХранилищеОбозначений& operator=(const ХранилищеОбозначений&) = delete;

    // The text kept in the store; an empty text gives the empty QString.
    QString Добавить(QStringView text);
    // `prefix` and the digits of `number` as QString::number writes them, as one designation
    // ("н12").
    QString Номер(QStringView prefix, int number);

private:
    // Room for `length` characters at the end of the last block, in a new block if need be.
    char16_t* место(std::size_t length);

    // A block made at its size, never grown, so that no text moves; nothing is written into it
    // before it is used.
    class Блок {
    public:
        explicit Блок(std::size_t size) : m_data(Размещение().allocate(size)), m_size(size) {}
        Блок(Блок&& other) noexcept : m_data(std::exchange(other.m_data, nullptr)), m_size(other.m_size) {}
        Блок(const Блок&) = delete;
        Блок& operator=(const Блок&) = delete;
        Блок& operator=(Блок&&) = delete;
        ~Блок() {
            if (m_data)
                Размещение().deallocate(m_data, m_size);
        }
        char16_t* data() const { return m_data; }
        std::size_t size() const { return m_size; }

    private:
        using Размещение = РазмещениеНаБольшихСтраницах<char16_t>;
        char16_t* m_data;
        std::size_t m_size;
    };
    // The characters of the last block are used up to m_used.
    std::vector<Блок> m_blocks;
    std::size_t m_used = 0;
};
