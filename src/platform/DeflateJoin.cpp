/*
 * Walks a raw deflate stream bit by bit to find where its last block begins and where its end code
 * stops, then rewrites the tail so that more deflate data can follow. Биты is the cursor that the
 * steps share; Код turns code lengths into a look-up table, коды reads the tables of a dynamic
 * block, and символы passes over the contents of a compressed block with them. Nothing is written
 * until the whole stream has been read and its end agrees with the size of the array.
 */
#include <array>
#include <cstdint>
#include <vector>

#include "platform/DeflateJoin.h"

namespace {

constexpr int наибольшаяДлинаКода = 15;

class Биты {
public:
    Биты(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}
    // The next `n` bits (n <= 16), first bit lowest; false past the end.
    bool взять(int n, std::uint32_t& value) {
        if (m_pos + static_cast<std::size_t>(n) > m_size * 8)
            return false;
        value = подсмотреть(n);
        m_pos += static_cast<std::size_t>(n);
        return true;
    }
    // The next `n` bits without taking them (zeros past the end).
    std::uint32_t подсмотреть(int n) const {
        // Four bytes are enough: at most 7 bits are dropped from the first byte, and 7 + 16 = 23
        // bits fit in 32. A look-ahead near the end sees zeros, and пропустить then refuses a code
        // that runs past the end.
        std::uint32_t window = 0;
        const std::size_t first = m_pos >> 3;
        for (std::size_t i = 0; i < 4 && first + i < m_size; ++i)
            window |= static_cast<std::uint32_t>(m_data[first + i]) << (8 * i);
        return (window >> (m_pos & 7)) & ((1u << n) - 1);
    }
    bool пропустить(std::size_t n) {
        if (m_pos + n > m_size * 8)
            return false;
        m_pos += n;
        return true;
    }
    std::size_t место() const { return m_pos; }
    // Rounds up to a byte boundary: 13 becomes 16, and 16 stays 16.
    void кБайту() { m_pos = (m_pos + 7) & ~std::size_t{7}; }

private:
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// A canonical Huffman code as a table of every 15-bit look-ahead: symbol and length.
class Код {
public:
    bool построить(const std::uint8_t* lengths, int count) {
        std::array<int, наибольшаяДлинаКода + 1> числа{};
        for (int i = 0; i < count; ++i)
            ++числа[lengths[i]];
        // Length 0 marks an unused symbol and must not shift the first code of length 1.
        числа[0] = 0;
        std::array<int, наибольшаяДлинаКода + 2> следующий{};
        int code = 0;
        for (int len = 1; len <= наибольшаяДлинаКода; ++len) {
            // The first code of a length follows from the counts of the shorter ones. With lengths
            // 1, 2, 2, length 1 starts at 0 and length 2 at (0 + 1) << 1 = 2, which gives the
            // codes 0, 10 and 11.
            code = (code + числа[len - 1]) << 1;
            следующий[len] = code;
            if (code + числа[len] > (1 << len))
                return false;  // over-subscribed
        }
        // Places left at 0 have length 0 and make прочитать return -1, so an incomplete code is
        // accepted here and fails only when the stream uses a pattern it does not define.
        m_table.assign(std::size_t{1} << наибольшаяДлинаКода, 0);
        for (int symbol = 0; symbol < count; ++symbol) {
            const int len = lengths[symbol];
            if (!len)
                continue;
            const int c = следующий[len]++;
            int reversed = 0;
            // Huffman codes are packed from their highest bit, while the cursor puts the first bit
            // lowest, so the code is mirrored: 110 becomes 011.
            for (int i = 0; i < len; ++i)
                reversed |= ((c >> i) & 1) << (len - 1 - i);
            // The look-ahead bits above the code may be anything, so each index whose low `len`
            // bits match gets the entry: a code of 3 bits fills 2^12 = 4096 places.
            for (int fill = reversed; fill < (1 << наибольшаяДлинаКода); fill += 1 << len)
                m_table[static_cast<std::size_t>(fill)] = static_cast<std::uint32_t>(symbol << 4 | len);
        }
        return true;
    }
    // The next symbol; -1 when the bits name none.
    int прочитать(Биты& биты) const {
        const std::uint32_t entry = m_table[биты.подсмотреть(наибольшаяДлинаКода)];
        // The length takes the low 4 bits (it is at most 15) and the symbol the bits above: 4103
        // is symbol 256 with length 7.
        const int len = static_cast<int>(entry & 15);
        if (!len || !биты.пропустить(static_cast<std::size_t>(len)))
            return -1;
        return static_cast<int>(entry >> 4);
    }

private:
    std::vector<std::uint32_t> m_table;
};

// Numbers of extra bits after a length symbol, indexed by symbol - 257. They are skipped, since
// the lengths themselves are not needed.
constexpr std::uint8_t допДлины[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint8_t допРасстояния[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool коды(Биты& биты, Код& буквы, Код& расстояния) {
    std::uint32_t hlit, hdist, hclen;
    if (!биты.взять(5, hlit) || !биты.взять(5, hdist) || !биты.взять(4, hclen))
        return false;
    // The lengths arrive in this order, and those not sent stay 0, meaning unused. At most 15 + 4
    // = 19 are sent, the size of the array.
    constexpr int порядок[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::uint8_t длиныДлин[19] = {};
    for (std::uint32_t i = 0; i < hclen + 4; ++i) {
        std::uint32_t v;
        if (!биты.взять(3, v))
            return false;
        длиныДлин[порядок[i]] = static_cast<std::uint8_t>(v);
    }
    Код кодДлин;
    if (!кодДлин.построить(длиныДлин, 19))
        return false;
    const int всего = static_cast<int>(hlit + 257 + hdist + 1);
    // The most that can be announced is 31 + 257 + 31 + 1 = 320, which fills the array exactly.
    std::uint8_t длины[320] = {};
    for (int i = 0; i < всего;) {
        const int symbol = кодДлин.прочитать(биты);
        std::uint32_t repeat = 0;
        if (symbol < 0)
            return false;
        if (symbol < 16) {
            длины[i++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t value = 0;
        if (symbol == 16) {
            // A repeat of the previous length cannot come first. Both alphabets form one sequence,
            // so a repeat may run from the letters into the distances.
            if (i == 0 || !биты.взять(2, repeat))
                return false;
            value = длины[i - 1];
            repeat += 3;
        } else if (symbol == 17) {
            if (!биты.взять(3, repeat))
                return false;
            repeat += 3;
        } else {
            if (!биты.взять(7, repeat))
                return false;
            repeat += 11;
        }
        // Checked before the repeat is written, which also keeps `i` inside the array.
        if (i + static_cast<int>(repeat) > всего)
            return false;
        while (repeat--)
            длины[i++] = value;
    }
    return буквы.построить(длины, static_cast<int>(hlit + 257)) &&
           расстояния.построить(длины + hlit + 257, static_cast<int>(hdist + 1));
}

// Passes the codes of one Huffman block up to and with its end code.
bool символы(Биты& биты, const Код& буквы, const Код& расстояния) {
    while (true) {
        const int symbol = буквы.прочитать(биты);
        // The fixed code also defines 286 and 287, for which допДлины has no element, so they are
        // refused before they become an index.
        if (symbol < 0 || symbol > 285)
            return false;
        if (symbol < 256)
            continue;
        if (symbol == 256)
            return true;
        if (!биты.пропустить(допДлины[symbol - 257]))
            return false;
        const int distance = расстояния.прочитать(биты);
        if (distance < 0 || distance > 29 || !биты.пропустить(допРасстояния[distance]))
            return false;
    }
}

}  // namespace

bool ЗакончитьСбросом(QByteArray& deflated) {
    Биты биты(reinterpret_cast<const unsigned char*>(deflated.constData()), static_cast<std::size_t>(deflated.size()));
    Код фиксированныеБуквы, фиксированныеРасстояния;
    std::size_t заголовок = 0;
    while (true) {
        // Overwritten at each block, so after the loop it points to the final mark of the last
        // one.
        заголовок = биты.место();
        std::uint32_t последний, вид;
        if (!биты.взять(1, последний) || !биты.взять(2, вид))
            return false;
        if (вид == 0) {
            биты.кБайту();
            std::uint32_t len, nlen;
            if (!биты.взять(16, len) || !биты.взять(16, nlen) || (len ^ 0xFFFF) != nlen || !биты.пропустить(len * 8))
                return false;
        } else if (вид == 1) {
            std::uint8_t длины[288 + 30];
            for (int i = 0; i < 288; ++i)
                длины[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
            for (int i = 288; i < 318; ++i)
                длины[i] = 5;
            if (!фиксированныеБуквы.построить(длины, 288) || !фиксированныеРасстояния.построить(длины + 288, 30) ||
                !символы(биты, фиксированныеБуквы, фиксированныеРасстояния))
                return false;
        } else if (вид == 2) {
            Код буквы, расстояния;
            if (!коды(биты, буквы, расстояния) || !символы(биты, буквы, расстояния))
                return false;
        } else {
            return false;
        }
        if (последний)
            break;
    }
    const std::size_t конец = биты.место();
    // Unused bits in the last byte are allowed: an end at bit 37 needs (37 + 7) / 8 = 5 bytes.
    if ((конец + 7) / 8 != static_cast<std::size_t>(deflated.size()))
        return false;  // bytes after the final block
    // Clear the final mark, keep the bits up to the end code, then an empty stored block (its
    // three header bits zero) up to the byte boundary, its length 0 and the length's complement.
    char* data = deflated.data();
    data[заголовок >> 3] = static_cast<char>(data[заголовок >> 3] & ~(1 << (заголовок & 7)));
    const int занято = static_cast<int>(конец & 7);
    // The header of the new block starts right after the end code, so the leftover bits there must
    // become zero.
    if (занято)
        data[конец >> 3] = static_cast<char>(data[конец >> 3] & ((1 << занято) - 1));
    // With 1 to 5 bits used, the three header bits still fit in the last byte. With 6 or 7 they
    // run over into another byte, and with 0 the last byte is full, so a zero byte is added.
    if (занято == 0 || занято > 5)
        deflated.append('\0');
    // The explicit count keeps the leading zero bytes, which would otherwise end the string.
    // Appending may move the array, so `data` is not used after it.
    deflated.append("\x00\x00\xFF\xFF", 4);
    return true;
}
