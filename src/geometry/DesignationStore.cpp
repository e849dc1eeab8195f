/*
 * Packs the characters of many designations into growing blocks and hands out QStrings that point
 * straight into them. Both public methods reserve their exact length first, fill it at once, and
 * then wrap it without a copy or a terminating zero.
 */
#include <algorithm>
#include <array>

#include "geometry/DesignationStore.h"

#include "app/NumberText.h"

namespace {
// The first block holds 4 Ki characters; each next one twice the last, up to 2 Mi characters
// (4 MiB, on huge pages where there are).
constexpr std::size_t kFirstBlock = std::size_t{1} << 12;
constexpr std::size_t kLargestBlock = std::size_t{1} << 21;
}  // namespace

char16_t* ХранилищеОбозначений::место(std::size_t length) {
    if (m_blocks.empty() || m_blocks.back().size() - m_used < length) {
        // Text must be contiguous, so the old block's tail stays unused; a text longer than the
        // planned size gets a block of its own length. Blocks already made keep their buffers when
        // the vector grows, so earlier strings stay valid.
        const std::size_t next = m_blocks.empty() ? kFirstBlock : std::min(2 * m_blocks.back().size(), kLargestBlock);
        m_blocks.emplace_back(std::max(length, next));
        m_used = 0;
    }
    char16_t* at = m_blocks.back().data() + m_used;
    m_used += length;
    return at;
}

QString ХранилищеОбозначений::Добавить(QStringView text) {
    if (text.isEmpty())
        return QString();
    const auto length = static_cast<std::size_t>(text.size());
    char16_t* at = место(length);
    std::copy_n(text.utf16(), length, at);
    return QString::fromRawData(reinterpret_cast<const QChar*>(at), text.size());
}

QString ХранилищеОбозначений::Номер(QStringView prefix, int number) {
    std::array<char16_t, 12> place;
    const QStringView digits = ЦифрыЦелого(number, place);
    const auto length = static_cast<std::size_t>(prefix.size() + digits.size());
    char16_t* at = место(length);
    // The inner copy returns the position after the prefix, where the digits start.
    std::copy_n(digits.utf16(), digits.size(), std::copy_n(prefix.utf16(), prefix.size(), at));
    return QString::fromRawData(reinterpret_cast<const QChar*>(at), static_cast<qsizetype>(length));
}
