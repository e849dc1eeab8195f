#pragma once

#include <QByteArray>
#include <QFileInfoList>
#include <QHash>
#include <QString>

#include <optional>

class СредаПлана;

// КопииПлана: the copies of plan files kept in the backup folder ("Резервные копии" of the
// user's data folder) before a plan is written over, and the marks of saves in place that did
// not finish.
//
// A copy is named after its plan with the date and time ("Объект 2026-12-16 10-20-30.vmr",
// a number in brackets after them for a second copy of the same second). Where the plan's folder
// takes no new file, the plan is written in place: a copy is kept first, and beside it, until
// the plan is whole, a mark (the copy's name followed by ".запись", UTF-8) holding the plan's
// path and, on its second line, the SHA-256 (hex) of the bytes being written. A save cut by a
// crash leaves the mark; the plan's bytes then differ from the fingerprint the mark holds, and
// opening that very plan (the same file, by its canonical path, reached through a linked folder
// or not; not a plan of the same name elsewhere) offers the copy. The plan is synced to disk
// before the mark goes.
// A mark of one line (an older version of the program wrote those) holds the path alone; its
// copy was dated a day ahead during the write, so such a mark says the plan is torn when the
// plan is older than the copy or holds a line cut in the middle.
//
// The copies of one plan that stay: the newest kKeptCopies, and the first copy this run made of
// the plan (the plan as it was before the run first wrote over it). A copy this run made of
// another plan of the same name, or one that a mark of that plan names, is never removed.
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
    // How the plan just opened read: a line cut in the middle; every line read as written; the
    // hash of its bytes as the reading took them ("": the file is hashed when a mark names it).
    struct Прочтение {
        bool оборваныСтроки = false;
        bool безОшибок = false;
        QByteArray хэш;
    };
    // Asks, over the prompter, whether to open the copy `копияОборванногоПлана` finds for the
    // plan just opened instead; true with `copy` set when the user chose the copy. A plan whose
    // bytes are not those the mark names but which read without an error, ends with its line end
    // and is newer than the mark was written whole after the cut save (by another program): the
    // question says the plan was changed after it, and keeping the plan stays the default.
    bool предложитьКопию(const QString& path, const Прочтение& reading, QString& copy) const;

    // The mark of an unfinished save in place kept beside `copy`.
    static QString метка(const QString& copy);
    static inline const QString kMarkSuffix = QStringLiteral(".запись");
    static constexpr int kKeptCopies = 5;

private:
    struct Метка {
        QFileInfo файл;
        QByteArray отпечаток;  // of the bytes written over the plan; empty in a mark of one line
    };
    // Why a plan is taken for torn: older than the copy of a mark of one line, a line cut in
    // the middle, or bytes other than the mark's fingerprint; or why its copy is offered all the
    // same: bytes other than the fingerprint, written whole after the mark.
    enum class Признак { Старше, Оборваны, НеДописан, ИзмененПосле };
    struct Оборванный {
        QString копия;
        Признак признак;
    };
    std::optional<Оборванный> оборванный(const QString& path, const Прочтение& reading) const;
    QList<Метка> меткиПлана(const QString& path) const;
    QString вопросОбОборванномПлане(const QString& path, const QString& copy, Признак признак) const;
    QString вопросОНовомПлане(const QString& path, const QString& copy) const;
    void учестьКопию(const QString& path, const QString& copy);

    QString m_folder;
    // The first copy made of each plan in this run, by the plan's path.
    QHash<QString, QString> m_firstCopies;
    // The plan each copy this run made was made of, by the copy's path.
    QHash<QString, QString> m_owners;
};
