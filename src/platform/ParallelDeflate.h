#pragma once

#include <QByteArray>

#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <zip.h>

#include "platform/Deflater.h"

// Deflates the entries of one archive on several threads while libzip writes the archive.
// On a machine (or under an affinity) of one core each entry is deflated whole, as one stream.
// Otherwise each entry is cut into pieces of 1 MB deflated apart, which join into one deflate stream
// hardly larger than the entry deflated whole (Deflater.h: by libdeflate, else by zlib, each
// piece then primed with the 32 KB that come before it); libzip takes each entry's deflated bytes as they are, in the archive's order,
// through a source of its own (zip_close deflates nothing again).
//
// Memory stays bounded: the threads run ahead of the entry being written by a few pieces only,
// and an entry's deflated bytes are freed as soon as libzip has written them. The thread that
// closes the archive deflates too while it waits for an entry.
class ParallelDeflate {
public:
    // `level`: 1 (fastest) to 9 (smallest); 0 or anything else is 9, as libzip takes it.
    explicit ParallelDeflate(int level, Deflater deflater = Deflater::Libdeflate);
    ~ParallelDeflate();
    ParallelDeflate(const ParallelDeflate&) = delete;
    ParallelDeflate& operator=(const ParallelDeflate&) = delete;

    // Adds an entry to deflate; its bytes must stay unchanged while this object lives. Returns
    // its number for source(). Entries are added before start().
    int add(const QByteArray& data);
    // Starts the threads (none for a small archive or a single core).
    void start();
    // A source of libzip giving entry `entry` deflated (the archive's error on failure). It must
    // be used with the entry's compression left at the default, so libzip copies the bytes.
    zip_source_t* source(zip_t* archive, int entry);

    static constexpr qsizetype pieceSize = 1024 * 1024;
    // The cores this thread may run on (its affinity). With one, no thread is started and each
    // entry is deflated whole as one stream: pieces would only restart deflate's tables.
    static int usableCores();
    // How far, in bytes of the entries, the threads may run ahead of the first entry not yet
    // written (known after start()); and the most deflated bytes held at once so far.
    qint64 budget() const { return m_budget; }
    qint64 peakHeld() const;

private:
    struct Piece {
        int entry = 0;
        qsizetype offset = 0;  // within the entry
        qsizetype size = 0;
        qint64 ahead = 0;      // bytes of all the entries' pieces before this one
        QByteArray deflated;
        unsigned long crc = 0;
        bool failed = false;
    };
    struct Entry {
        ParallelDeflate* owner = nullptr;
        int number = 0;
        const QByteArray* data = nullptr;
        std::size_t firstPiece = 0, pieces = 0;
        std::size_t piecesDone = 0;
        time_t mtime = 0;
        // Summed up once every piece is deflated.
        bool summed = false;
        bool failed = false;
        qint64 deflatedSize = 0;
        unsigned long crc = 0;
        bool released = false;
        // Where libzip reads.
        std::size_t readPiece = 0;
        qsizetype readOffset = 0;
        zip_error_t error;
    };

    static zip_int64_t callback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t serve(Entry& entry, void* data, zip_uint64_t length, zip_source_cmd_t command);
    bool runnable() const;
    void deflateNext(std::unique_lock<std::mutex>& lock);
    void work();
    // Waits until every piece of the entry is deflated, deflating pieces meanwhile; false when
    // one of them failed.
    bool waitFor(int entry);
    void release(int entry);

    int m_level;
    Deflater m_deflater;
    bool m_wholeEntries = false;  // one core: one piece (one stream) per entry
    qint64 m_budget = 0;
    std::vector<Piece> m_pieces;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::size_t m_next = 0;      // the first piece no thread took yet
    int m_awaited = -1;          // the last entry libzip asked for
    std::size_t m_firstKept = 0; // the first entry whose deflated bytes are still held
    bool m_stopping = false;
    qint64 m_held = 0, m_peakHeld = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::thread> m_threads;
};
