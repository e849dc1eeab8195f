#include <QThread>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>
#include <system_error>

#define ZLIB_CONST
#include <zlib.h>

#include <libdeflate.h>

#include "platform/DeflateJoin.h"
#include "platform/ParallelDeflate.h"

namespace {

// The window deflate may look back: a piece primed with this much of the bytes before it finds
// the matches it would have found in the entry deflated whole.
constexpr qsizetype dictionarySize = 32 * 1024;

// Below this much to deflate in all, threads cost more than they bring.
constexpr qint64 smallArchive = 512 * 1024;

bool deflatePieceInto(z_stream& stream, const char* begin, qsizetype size, qsizetype primed, bool last,
                      QByteArray& out) {
    bool ok = primed == 0 || deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(begin - primed),
                                                  static_cast<uInt>(primed)) == Z_OK;
    out.resize(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(size))) + 64);
    stream.next_in = reinterpret_cast<const Bytef*>(begin);
    stream.avail_in = static_cast<uInt>(size);
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    while (ok) {
        stream.next_out = reinterpret_cast<Bytef*>(out.data()) + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - static_cast<qsizetype>(stream.total_out));
        const int result = deflate(&stream, flush);
        if (result == Z_STREAM_END || (!last && result == Z_OK && stream.avail_in == 0 && stream.avail_out > 0))
            break;
        if ((result != Z_OK && result != Z_BUF_ERROR) || stream.avail_out > 0)
            ok = false;  // a fault, or no way on with room left
        else
            out.resize(out.size() * 2);  // the output was full: go on with more room
    }
    out.resize(static_cast<qsizetype>(stream.total_out));
    return ok;
}

// Deflates one piece of an entry as a part of one raw deflate stream: the last piece ends the
// stream, the others end on a byte boundary (a sync flush) so the next piece follows directly.
// The stream is made as libzip makes its own: the largest window and memory level.
bool deflatePiece(const char* begin, qsizetype size, qsizetype primed, bool last, int level, QByteArray& out) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    bool ok = false;
    try {
        ok = deflatePieceInto(stream, begin, size, primed, last, out);
    } catch (const std::bad_alloc&) {
        // No memory for the output: the entry fails, and with it the archive, with libzip's
        // message; the program goes on.
        out = QByteArray();
    }
    deflateEnd(&stream);
    return ok;
}

// libdeflate's compressors of this thread, one a level, kept from piece to piece.
libdeflate_compressor* compressorOf(int level) {
    struct Compressors {
        libdeflate_compressor* byLevel[10] = {};
        ~Compressors() {
            for (libdeflate_compressor* c : byLevel)
                libdeflate_free_compressor(c);
        }
    };
    thread_local Compressors kept;
    libdeflate_compressor*& compressor = kept.byLevel[level];
    if (!compressor)
        compressor = libdeflate_alloc_compressor(level);
    return compressor;
}

// The size of `size` bytes deflated by libdeflate's fastest level; 0 when it cannot.
size_t quickSize(const char* begin, qsizetype size, std::vector<char>& scratch) {
    libdeflate_compressor* compressor = compressorOf(1);
    if (!compressor)
        return 0;
    scratch.resize(libdeflate_deflate_compress_bound(compressor, static_cast<size_t>(size)));
    return libdeflate_deflate_compress(compressor, begin, static_cast<size_t>(size), scratch.data(), scratch.size());
}

// Whether the bytes before a piece shrink its start markedly (a picture whose rows repeat
// from afar): its first 32 KB deflated alone and after the bytes before, by the fastest level.
bool primingHelps(const char* begin, qsizetype size, qsizetype primed) {
    if (primed == 0)
        return false;
    std::vector<char> scratch;
    const qsizetype head = std::min(size, dictionarySize);
    const size_t before = quickSize(begin - primed, primed, scratch);
    const size_t alone = quickSize(begin, head, scratch);
    const size_t joined = quickSize(begin - primed, primed + head, scratch);
    if (!before || !alone || !joined)
        return true;
    return before + alone > joined + (before + alone) / 8;
}

// The same piece by libdeflate, which deflates a buffer whole (no priming): a piece that is
// not the entry's last is made to end as a sync flush (DeflateJoin.h). False leaves the piece
// to zlib: also a piece that the bytes before it would shrink markedly.
bool deflatePieceWhole(const char* begin, qsizetype size, qsizetype primed, bool last, int level, QByteArray& out) {
    libdeflate_compressor* compressor = compressorOf(level);
    if (!compressor)
        return false;
    try {
        if (primingHelps(begin, size, primed))
            return false;
        out.resize(static_cast<qsizetype>(libdeflate_deflate_compress_bound(compressor, static_cast<size_t>(size))) + 8);
    } catch (const std::bad_alloc&) {
        out = QByteArray();
        return false;
    }
    const size_t written = libdeflate_deflate_compress(compressor, begin, static_cast<size_t>(size), out.data(),
                                                       static_cast<size_t>(out.size()));
    out.resize(static_cast<qsizetype>(written));
    return written > 0 && (last || ЗакончитьСбросом(out));
}

}  // namespace

ParallelDeflate::ParallelDeflate(int level, Deflater deflater)
    : m_level(level >= 1 && level <= 9 ? level : 9), m_deflater(deflater), m_wholeEntries(usableCores() <= 1) {}

int ParallelDeflate::usableCores() {
    // Qt counts the cores of the thread's affinity on Linux.
    return std::max(1, QThread::idealThreadCount());
}

ParallelDeflate::~ParallelDeflate() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
    for (const std::unique_ptr<Entry>& entry : m_entries)
        zip_error_fini(&entry->error);
}

int ParallelDeflate::add(const QByteArray& data) {
    auto entry = std::make_unique<Entry>();
    entry->owner = this;
    entry->number = static_cast<int>(m_entries.size());
    entry->data = &data;
    entry->mtime = std::time(nullptr);
    entry->firstPiece = m_pieces.size();
    const qsizetype cut = m_wholeEntries ? std::max<qsizetype>(1, data.size()) : pieceSize;
    entry->pieces = static_cast<std::size_t>(std::max<qsizetype>(1, (data.size() + cut - 1) / cut));
    zip_error_init(&entry->error);
    qint64 ahead = m_pieces.empty() ? 0 : m_pieces.back().ahead + m_pieces.back().size;
    for (std::size_t i = 0; i < entry->pieces; ++i) {
        Piece piece;
        piece.entry = entry->number;
        piece.offset = static_cast<qsizetype>(i) * cut;
        piece.size = std::min(cut, data.size() - piece.offset);
        piece.ahead = ahead;
        ahead += piece.size;
        m_pieces.push_back(std::move(piece));
    }
    m_entries.push_back(std::move(entry));
    return m_entries.back()->number;
}

void ParallelDeflate::start() {
    const qint64 total = m_pieces.empty() ? 0 : m_pieces.back().ahead + m_pieces.back().size;
    // The thread closing the archive deflates as well while it waits.
    int threads = total < smallArchive || m_wholeEntries ? 0 : usableCores() - 1;
    threads = std::clamp(threads, 0, static_cast<int>(m_pieces.size()) - 1);
    // How far the threads may run ahead of the first entry not yet written: a few pieces each.
    m_budget = std::max<qint64>(16 * pieceSize, qint64(threads + 1) * 4 * pieceSize);
    for (int i = 0; i < threads; ++i) {
        try {
            m_threads.emplace_back(&ParallelDeflate::work, this);
        } catch (const std::system_error&) {
            break;  // no more threads: those running (or the closing thread alone) do the work
        }
    }
}

zip_source_t* ParallelDeflate::source(zip_t* archive, int entry) {
    return zip_source_function(archive, &ParallelDeflate::callback, m_entries.at(static_cast<std::size_t>(entry)).get());
}

qint64 ParallelDeflate::peakHeld() const {
    const std::lock_guard lock(m_mutex);
    return m_peakHeld;
}

bool ParallelDeflate::runnable() const {
    if (m_stopping || m_next >= m_pieces.size())
        return false;
    const Piece& piece = m_pieces[m_next];
    if (piece.entry <= m_awaited || m_firstKept >= m_entries.size())
        return true;
    return piece.ahead - m_pieces[m_entries[m_firstKept]->firstPiece].ahead < m_budget;
}

void ParallelDeflate::deflateNext(std::unique_lock<std::mutex>& lock) {
    Piece& piece = m_pieces[m_next++];
    const Entry& entry = *m_entries[static_cast<std::size_t>(piece.entry)];
    const bool last = piece.offset + piece.size == entry.data->size();
    const char* begin = entry.data->constData() + piece.offset;
    const qsizetype primed = std::min(dictionarySize, piece.offset);
    lock.unlock();
    QByteArray deflated;
    const bool ok = (m_deflater == Deflater::Libdeflate && deflatePieceWhole(begin, piece.size, primed, last, m_level, deflated)) ||
                    deflatePiece(begin, piece.size, primed, last, m_level, deflated);
    const unsigned long crc = libdeflate_crc32(0, begin, static_cast<size_t>(piece.size));
    lock.lock();
    m_held += deflated.size();
    m_peakHeld = std::max(m_peakHeld, m_held);
    piece.deflated = std::move(deflated);
    piece.crc = crc;
    piece.failed = !ok;
    ++m_entries[static_cast<std::size_t>(piece.entry)]->piecesDone;
    m_changed.notify_all();
}

void ParallelDeflate::work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_stopping || m_next >= m_pieces.size() || runnable(); });
        if (m_stopping || m_next >= m_pieces.size())
            return;
        deflateNext(lock);
    }
}

bool ParallelDeflate::waitFor(int number) {
    std::unique_lock lock(m_mutex);
    Entry& entry = *m_entries[static_cast<std::size_t>(number)];
    if (number > m_awaited) {
        m_awaited = number;
        m_changed.notify_all();
    }
    while (entry.piecesDone < entry.pieces) {
        if (runnable())
            deflateNext(lock);
        else
            m_changed.wait(lock);
    }
    if (!entry.summed) {
        entry.summed = true;
        for (std::size_t i = entry.firstPiece; i < entry.firstPiece + entry.pieces; ++i) {
            const Piece& piece = m_pieces[i];
            entry.failed = entry.failed || piece.failed;
            entry.deflatedSize += piece.deflated.size();
            entry.crc = crc32_combine(entry.crc, piece.crc, static_cast<z_off_t>(piece.size));
        }
    }
    return !entry.failed;
}

void ParallelDeflate::release(int number) {
    {
        const std::lock_guard lock(m_mutex);
        Entry& entry = *m_entries[static_cast<std::size_t>(number)];
        for (std::size_t i = entry.firstPiece; i < entry.firstPiece + entry.pieces; ++i) {
            m_held -= m_pieces[i].deflated.size();
            m_pieces[i].deflated = QByteArray();
        }
        entry.released = true;
        while (m_firstKept < m_entries.size() && m_entries[m_firstKept]->released)
            ++m_firstKept;
    }
    m_changed.notify_all();
}

zip_int64_t ParallelDeflate::callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    Entry* entry = static_cast<Entry*>(userdata);
    return entry->owner->serve(*entry, data, length, command);
}

zip_int64_t ParallelDeflate::serve(Entry& entry, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS,
                                              ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    case ZIP_SOURCE_STAT: {
        zip_stat_t* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &entry.error);
        if (!stat)
            return -1;
        if (!waitFor(entry.number)) {
            zip_error_set(&entry.error, ZIP_ER_MEMORY, 0);
            return -1;
        }
        // Deflated data: libzip copies it as it is and takes these for the entry's header.
        zip_stat_init(stat);
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                      ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
        stat->size = static_cast<zip_uint64_t>(entry.data->size());
        stat->comp_size = static_cast<zip_uint64_t>(entry.deflatedSize);
        stat->crc = static_cast<zip_uint32_t>(entry.crc);
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->encryption_method = ZIP_EM_NONE;
        stat->mtime = entry.mtime;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_OPEN:
        if (!waitFor(entry.number)) {
            zip_error_set(&entry.error, ZIP_ER_MEMORY, 0);
            return -1;
        }
        if (entry.released) {  // its bytes are written and gone
            zip_error_set(&entry.error, ZIP_ER_INTERNAL, 0);
            return -1;
        }
        entry.readPiece = entry.firstPiece;
        entry.readOffset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        char* out = static_cast<char*>(data);
        zip_uint64_t copied = 0;
        while (copied < length && entry.readPiece < entry.firstPiece + entry.pieces) {
            const QByteArray& bytes = m_pieces[entry.readPiece].deflated;
            const qsizetype count =
                static_cast<qsizetype>(std::min<zip_uint64_t>(bytes.size() - entry.readOffset, length - copied));
            std::memcpy(out + copied, bytes.constData() + entry.readOffset, static_cast<std::size_t>(count));
            copied += static_cast<zip_uint64_t>(count);
            entry.readOffset += count;
            if (entry.readOffset == bytes.size()) {
                ++entry.readPiece;
                entry.readOffset = 0;
            }
        }
        return static_cast<zip_int64_t>(copied);
    }
    case ZIP_SOURCE_CLOSE:
        // Written whole: its deflated bytes are not needed any more (a later STAT still answers).
        if (entry.readPiece == entry.firstPiece + entry.pieces && !entry.released)
            release(entry.number);
        return 0;
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        zip_file_attributes_t* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, &entry.error);
        if (!attributes)
            return -1;
        // As libzip marks what it deflates itself: deflate needs version 2.0, and the level
        // goes into the general purpose bits 1 and 2 (maximum, or fast for levels 1 and 2).
        attributes->valid |= ZIP_FILE_ATTRIBUTES_VERSION_NEEDED | ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        attributes->version_needed = 20;
        attributes->general_purpose_bit_mask = 0x0006;
        attributes->general_purpose_bit_flags = m_level < 3 ? 0x0004 : m_level > 7 ? 0x0002 : 0;
        return 0;
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&entry.error, data, length);
    case ZIP_SOURCE_FREE:
        return 0;
    default:
        zip_error_set(&entry.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}
