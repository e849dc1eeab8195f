#pragma once

#include <QByteArray>
#include <QFileInfoList>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class СредаПлана;

// КопииПлана: the copies of plan files kept in the backup folder ("Резервные копии" of the
// user's data folder) before a plan is written over, and the marks of saves in place that did
// not finish.
//
// A copy is named after its plan with the date and time ("Объект 2026-12-16 10-20-30.vmr",
// a number in brackets after them for a second copy of the same second). Where the plan's folder
// takes no new file, the plan is written in place: a copy is kept first, and beside it, until
// the plan is whole, a mark (the copy's name followed by ".запись", UTF-8) that proves what the
// write did: the plan's path; the SHA-256 (hex) of the bytes being written; their size and the
// size of a block ("<size> <block>"); and, a line each, the hash (the first 16 bytes of SHA-256,
// hex) of each block of those bytes. The copy and the mark are synced to disk before the plan is
// written over, the plan before the mark goes. Opening that very plan (the same file, by its
// canonical path, reached through a linked folder or not; not a plan of the same name elsewhere)
// while the mark is there:
// - a plan that holds the bytes written, or the copy's bytes, is whole and asks nothing;
// - a plan each block of which is a block of the bytes written or the copy's bytes at the same
//   place, but for one block the write stopped in (its last byte the copy's, or the end of a
//   plan grown past the copy), of a size the write can leave, is cut: the copy is offered first;
// - so is a plan the disk lost pages of (a power cut): emptied, all NUL bytes, or such blocks
//   up to a point and NUL bytes after it, no longer than the longer of the copy and the bytes
//   written;
// - a mark whose lines are damaged (a hash that is no hash, blocks missing) cannot tell a cut
//   from a later write: it says so and offers the copy first;
// - any other plan was written by another program after the cut: keeping it is offered first.
// Whatever the answer, neither version goes: taking the copy keeps the plan's bytes in the
// backup folder ("Объект 2026-12-16 10-20-30 (файл плана).vmr"), keeping the plan keeps the copy
// (a marked copy is never removed as an old one).
// Marks of older versions of the program: of two lines (the path and the SHA-256) they tell a
// whole plan from another one but not a cut from a later write, and offer the copy first; of one
// line (the path alone; the copy was dated a day ahead during the write) they say the plan is
// torn when it is older than the copy or holds a line cut in the middle.
//
// The copies of one plan that stay: the newest kKeptCopies, and the first copy this run made of
// the plan (the plan as it was before the run first wrote over it). A copy this run made of
// another plan of the same name, or one that a mark names, is never removed.
// The run's records live in the object: the plan environment holds one (`у`).
class КопииПлана {
public:
    explicit КопииПлана(QString folder);

    // "Резервные копии" in the user's data folder: the copies of plans kept before they are written over.
    static QString ПапкаРезервныхКопий();
    // The copies of the environment's run, in the backup folder; made on first use.
    static КопииПлана& у(СредаПлана& среда);

    const QString& папка() const { return m_folder; }

    // A copy of the plan as it is, kept in the folder (created when missing): the copy's path,
    // or nothing with `error` set. Older copies beyond those kept are removed.
    std::optional<QString> сохранитьКопию(const QString& path, QString* error = nullptr);
    // The bytes written over the plan: atomically, or, where the folder refuses the temporary
    // file of the atomic write and the plan exists and takes writing, in place after a copy and
    // its mark are kept (a failed copy writes nothing). `copy` gets the copy's path when the
    // plan was written in place, "" otherwise.
    bool записатьИлиНаМесте(const QString& path, const QByteArray& bytes, QString* copy, QString* error = nullptr);
    // After the plan was written whole: the marks of its cut writes go, and a copy they name
    // dated at or after the plan is dated a second before it. Another plan's marks stay.
    void уладить(const QString& path);
    // The copy that a cut save in place of this very plan kept, the earliest when several were
    // cut, when the plan is torn by the mark's sign (see above; `cutLines`: the plan holds a line
    // cut in the middle) and its bytes differ from the copy's; nothing otherwise.
    std::optional<QString> копияОборванногоПлана(const QString& path, bool cutLines) const;
    // How the plan just opened read: a line cut in the middle; every line read as written (the
    // marks this version writes decide without it); the SHA-256 of its bytes as the reading took
    // them, asked for only when a mark names the plan (none, or "": the file is hashed then).
    struct Прочтение {
        bool оборваныСтроки = false;
        bool безОшибок = false;
        std::function<QByteArray()> хэш;
        bool безСтрокПлана = false;  // not one line of a plan in it: the reader refuses it
    };
    // What the user answered to the question of a torn plan.
    enum class Ответ { НеСпрошено, Копия, План };
    // Asks, over the prompter, whether to open the copy `копияОборванногоПлана` finds for the
    // plan being opened instead; Копия with `copy` set when the user chose the copy, after the
    // plan's bytes were kept in the backup folder; План when the plan is kept (`offered`, when
    // given, names the copy asked about either way). The question says what the mark proves: the
    // plan cut (the copy offered first), or written by another program after the cut (keeping it
    // offered first), or, by an older or damaged mark, what that mark can tell.
    Ответ предложитьКопию(const QString& path, const Прочтение& reading, QString& copy, QString* offered = nullptr);
    // The status after the question: which version of the plan `path` was opened.
    QString статусОткрытия(const QString& path, const QString& copy, Ответ answer) const;

    // The mark of an unfinished save in place kept beside `copy`.
    static QString метка(const QString& copy);
    static inline const QString kMarkSuffix = QStringLiteral(".запись");
    static constexpr int kKeptCopies = 5;
    // The size of the blocks whose hashes a mark holds: a page, where a killed write stops.
    static constexpr qsizetype kBlock = 4096;
    // The mark of a write in place of `bytes` over the plan `path`.
    static QByteArray текстМетки(const QString& path, const QByteArray& bytes);
    // The name the plan's bytes are kept under in the backup folder when its copy is opened
    // instead (an earlier file there holding the same bytes, when there is one).
    QString местоФайлаПлана(const QString& path, const QByteArray& bytes) const;

private:
    struct Метка {
        QFileInfo файл;
        QByteArray отпечаток;  // of the bytes written over the plan; empty in a mark of one line
        qint64 размер = -1;    // their size, -1 in a mark of an older version
        qsizetype блок = 0;    // the size of a block, and the hash of each block of the bytes
        QList<QByteArray> блоки;
        bool повреждена = false;  // a line of the later versions' marks is not what they write
    };
    // Why a plan is taken for torn: older than the copy of a mark of one line, a line cut in
    // the middle (a mark of one line), not the bytes of a mark of two lines (cut or written
    // later, unknown), cut (proved by the blocks); or why its copy is offered all the same:
    // written by another program after the cut (proved by the blocks); cut by a power cut (its
    // lost pages NUL bytes); or the mark is damaged; or, by an older mark, not a plan any more.
    enum class Признак { Старше, Оборваны, БезСтрок, НеИзвестно, Оборван, Обнулен, ИзмененПосле, МеткаПовреждена };
    struct Оборванный {
        QString копия;
        Признак признак;
    };
    std::optional<Оборванный> оборванный(const QString& path, const Прочтение& reading) const;
    QList<Метка> меткиПлана(const QString& path) const;
    QString вопрос(const QString& path, const QString& copy, Признак признак, const QString& aside) const;
    void учестьКопию(const QString& path, const QString& copy);

    QString m_folder;
    // The first copy made of each plan in this run, by the plan's path.
    QHash<QString, QString> m_firstCopies;
    // The plan each copy this run made was made of, by the copy's path.
    QHash<QString, QString> m_owners;
};
