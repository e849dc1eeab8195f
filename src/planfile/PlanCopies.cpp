#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "planfile/PlanCopies.h"

#include "plan/PlanEnvironment.h"
#include "plan/PlanFileStamp.h"
#include "platform/GostCrypto.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/TextFile.h"

namespace {

// A plan's key: its canonical path while it exists (a plan reached through a linked folder is the
// plan the link leads to), else its absolute path cleaned.
QString fileKey(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The name of a new copy of the plan in `folder`: its name with the date and time, and a number
// in brackets after them when a copy of that second is there already (several saves in one
// second each keep their own).
QString copyPath(const QString& path, const QString& folder) {
    const QFileInfo info(path);
    const QString stem = info.completeBaseName() + u' ' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString copy = QDir(folder).filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = QDir(folder).filePath(stem + QStringLiteral(" (%1)").arg(n) + suffix);
    return copy;
}

// The files in `folder` named like the plan's copies: its name, a date and time, perhaps a
// number in brackets, its suffix; with `tail`, the files named so with `tail` after (the marks).
QFileInfoList copiesOf(const QString& path, const QString& folder, const QString& tail = {}) {
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QRegularExpression name(u'^' + QRegularExpression::escape(info.completeBaseName()) +
                                  QStringLiteral(" \\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2}( \\(\\d+\\))?") +
                                  QRegularExpression::escape(suffix + tail) + u'$');
    QFileInfoList found;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files))
        if (name.match(entry.fileName()).hasMatch())
            found << entry;
    return found;
}

// A mark's first lines: the plan's path, then (in the marks of the later versions) the
// fingerprint of the bytes written over it; nothing when the mark cannot be read.
QStringList markLines(const QString& mark, int count = 2) {
    QFile file(mark);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (int i = 0; i < count && !file.atEnd(); ++i)
        lines << QString::fromUtf8(file.readLine(64 * 1024)).trimmed();
    return lines;
}

QString markedPlan(const QString& mark) { return markLines(mark, 1).value(0); }

// Whether a line of a mark is a hash of `length` hex digits.
bool isHex(const QByteArray& text, qsizetype length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The copy a mark belongs to.
QString copyOfMark(const QString& mark) { return mark.chopped(КопииПлана::kMarkSuffix.size()); }

// Sets the modification time of a copy this program made; a failure changes nothing else.
void setModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        file.setFileTime(time, QFileDevice::FileModificationTime);
}

QByteArray fingerprint(const QByteArray& bytes) {
    ХешSha256 hash;
    hash.добавить(bytes.constData(), static_cast<size_t>(bytes.size()));
    return hash.итог();
}

// The hash of one block as a mark holds it: the first 16 bytes of its SHA-256.
QByteArray blockHash(ХешSha256& hash, QByteArrayView block) {
    hash.добавить(block.data(), static_cast<size_t>(block.size()));
    return hash.итог().left(16);
}

// Whether `block` of the plan at `from` is the block of the bytes written there (by its hash in
// the mark) or the copy's bytes at the same place.
bool knownBlock(ХешSha256& hash, QByteArrayView bytes, QByteArrayView copy, qsizetype from, qint64 size,
                qsizetype block, const QList<QByteArray>& blocks) {
    const qsizetype index = from / block;
    if (index < blocks.size() && bytes.size() == std::min<qint64>(block, size - from) && blockHash(hash, bytes) == blocks[index])
        return true;
    return from + bytes.size() <= copy.size() && bytes == copy.sliced(from, bytes.size());
}

// Whether `plan` is what a power cut leaves of a write in place: the pages the disk had not
// been given read as NUL bytes. Emptied, all NUL, or blocks of the bytes written or of the copy
// up to a point and NUL bytes from there to the end (the block the point falls in cannot be
// told by its hash), no longer than the longer of the copy and the bytes written.
bool lostPages(QByteArrayView plan, QByteArrayView copy, qint64 size, qsizetype block, const QList<QByteArray>& blocks) {
    const qsizetype planSize = plan.size();
    if (block <= 0 || (planSize > 0 && plan[planSize - 1] != '\0') || planSize > std::max<qint64>(copy.size(), size))
        return false;
    qsizetype kept = planSize;
    while (kept > 0 && plan[kept - 1] == '\0')
        --kept;
    ХешSha256 hash;
    for (qsizetype from = 0; from + block <= kept; from += block)
        if (!knownBlock(hash, plan.sliced(from, block), copy, from, size, block, blocks))
            return false;
    return true;
}

// Whether `plan` is what a write in place of the bytes a mark describes (their size, the
// size of a block, the hash of each block) over `copy` leaves when it stops: each block the
// bytes written or the copy's bytes at the same place, but for the one block the write stopped
// in, which ends with the copy's bytes or, in a plan grown past the copy, ends the plan; the
// plan as long as the copy, as the bytes written, or between the two when it grew.
bool cutWrite(QByteArrayView plan, QByteArrayView copy, qint64 size, qsizetype block, const QList<QByteArray>& blocks) {
    const qsizetype planSize = plan.size(), copySize = copy.size();
    if (block <= 0 || !(planSize == copySize || planSize == size || (copySize < planSize && planSize < size)))
        return false;
    ХешSha256 hash;
    int stops = 0;
    for (qsizetype from = 0; from < planSize; from += block) {
        const qsizetype length = std::min(block, planSize - from);
        if (knownBlock(hash, plan.sliced(from, length), copy, from, size, block, blocks))
            continue;
        if (++stops > 1)
            return false;
        const bool copysEnd = from + length <= copySize && plan[from + length - 1] == copy[from + length - 1];
        const bool grownEnd = from + length == planSize && planSize > copySize && planSize < size;
        if (!copysEnd && !grownEnd)
            return false;
    }
    return true;
}

// The backup folder's entry is on disk with the files in it: a power cut after the plan is
// written over does not lose the copy and its mark.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

КопииПлана::КопииПлана(QString folder) : m_folder(std::move(folder)) {}

QString КопииПлана::ПапкаРезервныхКопий() { return Paths::userDataFolder() + QStringLiteral("/Резервные копии"); }

КопииПлана& КопииПлана::у(СредаПлана& среда) {
    std::shared_ptr<КопииПлана>& copies = среда.копииПлана();
    if (!copies)
        copies = std::make_shared<КопииПлана>(ПапкаРезервныхКопий());
    return *copies;
}

QString КопииПлана::метка(const QString& copy) { return copy + kMarkSuffix; }

QByteArray КопииПлана::текстМетки(const QString& path, const QByteArray& bytes) {
    QByteArray text = fileKey(path).toUtf8() + '\n' + fingerprint(bytes).toHex() + '\n' +
                      QByteArray::number(bytes.size()) + ' ' + QByteArray::number(kBlock) + '\n';
    text.reserve(text.size() + (bytes.size() / kBlock + 1) * 33);
    ХешSha256 hash;
    for (qsizetype at = 0; at < bytes.size(); at += kBlock) {
        text += blockHash(hash, QByteArrayView(bytes).sliced(at, std::min(kBlock, bytes.size() - at))).toHex();
        text += '\n';
    }
    return text;
}

QList<КопииПлана::Метка> КопииПлана::меткиПлана(const QString& path) const {
    const QString key = fileKey(path);
    QList<Метка> marks;
    for (const QFileInfo& entry : copiesOf(path, m_folder, kMarkSuffix)) {
        if (fileKey(markedPlan(entry.filePath())) != key)
            continue;
        const QList<QByteArray> lines = TextFile::readBytes(entry.filePath()).value_or(QByteArray()).split('\n');
        Метка mark;
        mark.файл = entry;
        const QByteArray print = lines.value(1).trimmed();
        mark.отпечаток = QByteArray::fromHex(print);
        // The fingerprint of the later versions' marks: a SHA-256 in hex.
        mark.повреждена = !print.isEmpty() && !isHex(print, 64);
        const QByteArray sizeLine = lines.value(2).trimmed();
        const QList<QByteArray> sizes = sizeLine.split(' ');
        bool sized = false, blocked = false;
        const qint64 size = sizes.value(0).toLongLong(&sized);
        const qsizetype block = sizes.value(1).toLongLong(&blocked);
        if (sizes.size() == 2 && sized && blocked && size >= 0 && block > 0) {
            const qsizetype count = size / block + (size % block ? 1 : 0);
            for (qsizetype i = 0; i < count && 3 + i < lines.size(); ++i) {
                const QByteArray hash = lines[3 + i].trimmed();
                mark.повреждена = mark.повреждена || !isHex(hash, 32);
                mark.блоки << QByteArray::fromHex(hash);
            }
            // A mark cut short, or with a block's hash damaged, proves nothing by its blocks.
            if (mark.блоки.size() == count && !mark.повреждена) {
                mark.размер = size;
                mark.блок = block;
            } else {
                mark.повреждена = true;
                mark.блоки.clear();
            }
        } else if (!sizeLine.isEmpty()) {
            mark.повреждена = true;
        }
        marks << mark;
    }
    return marks;
}

void КопииПлана::учестьКопию(const QString& path, const QString& copy) {
    const QString key = fileKey(path);
    if (!m_firstCopies.contains(key) || !QFileInfo::exists(m_firstCopies.value(key)))
        m_firstCopies.insert(key, copy);
    m_owners.insert(fileKey(copy), key);
    const QString first = fileKey(m_firstCopies.value(key));
    QFileInfoList copies = copiesOf(path, m_folder);
    std::sort(copies.begin(), copies.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime at = a.lastModified(), bt = b.lastModified();
        return at != bt ? at > bt : a.fileName() > b.fileName();
    });
    int newer = 0;
    for (const QFileInfo& entry : copies) {
        const QString entryKey = fileKey(entry.filePath());
        if (entryKey == first || m_owners.value(entryKey, key) != key)
            continue;
        // The copy of a cut write stays while its mark does: of another plan of the same name
        // (not one of this plan's), or of this plan (its version before the cut).
        const QString mark = метка(entry.filePath());
        const bool marked = QFileInfo::exists(mark);
        if (marked && fileKey(markedPlan(mark)) != key)
            continue;
        if (++newer > kKeptCopies && !marked)
            QFile::remove(entry.filePath());
    }
}

std::optional<QString> КопииПлана::сохранитьКопию(const QString& path, QString* error) {
    const std::optional<QByteArray> bytes = TextFile::readBytes(path, error);
    if (!bytes)
        return std::nullopt;
    const QString copy = copyPath(path, m_folder);
    if (!QDir().mkpath(m_folder)) {
        if (error)
            *error = QStringLiteral("Не удается создать папку \"%1\".").arg(m_folder);
        return std::nullopt;
    }
    if (!TextFile::writeBytes(copy, *bytes, error))
        return std::nullopt;
    учестьКопию(path, copy);
    return copy;
}

bool КопииПлана::записатьИлиНаМесте(const QString& path, const QByteArray& bytes, QString* copy, QString* error) {
    if (copy)
        copy->clear();
    QString kept;
    QDateTime oldTime;
    // Before the plan is written over in place: its copy, and beside the copy, until the plan is
    // whole, the mark naming the plan and the fingerprint of what is written over it.
    const auto keepCopy = [&](const QByteArray& present, QString* why) {
        oldTime = QFileInfo(path).lastModified();
        const QString candidate = copyPath(path, m_folder);
        QString copyError;
        // Stopped as a crash stops it (a test): before the copy, or with the copy and no mark.
        if (TextFile::cutAt(InPlaceStep::Copy)) {
            if (why)
                *why = QStringLiteral("Запись файла \"%1\" остановлена.").arg(path);
            return false;
        }
        const bool made = QDir().mkpath(m_folder) && TextFile::writeBytes(candidate, present, &copyError);
        if (made && TextFile::cutAt(InPlaceStep::Mark)) {
            if (why)
                *why = QStringLiteral("Запись файла \"%1\" остановлена.").arg(path);
            return false;
        }
        if (!made || !TextFile::writeBytes(метка(candidate), текстМетки(path, bytes), &copyError)) {
            if (made)
                QFile::remove(candidate);
            if (why)
                *why = QStringLiteral("Не удается записать файл \"%1\": папка не принимает новые файлы, "
                                      "а копию прежнего файла сохранить не удалось. %2")
                           .arg(path, copyError);
            return false;
        }
        syncFolder(m_folder);
        kept = candidate;
        учестьКопию(path, kept);
        return true;
    };
    const TextFile::Written written = TextFile::writeBytesOrInPlace(path, bytes, keepCopy, error);
    if (written == TextFile::Written::Atomically) {
        уладить(path);
        return true;
    }
    if (kept.isEmpty())
        return false;
    if (copy)
        *copy = kept;
    if (written == TextFile::Written::Not) {
        if (error)
            *error += QStringLiteral(" Прежний файл сохранен в \"%1\".").arg(kept);
        return false;
    }
    if (TextFile::cutAt(InPlaceStep::Settle)) {
        if (error)
            *error = QStringLiteral("Запись файла \"%1\" остановлена.").arg(path);
        return false;
    }
    // The copy takes the time of the plan it was made of.
    if (oldTime.isValid())
        setModified(kept, oldTime);
    QFile::remove(метка(kept));
    уладить(path);
    return true;
}

void КопииПлана::уладить(const QString& path) {
    const QDateTime written = QFileInfo(path).lastModified();
    if (!written.isValid())
        return;
    for (const Метка& mark : меткиПлана(path)) {
        // An older version dated the copy of a save in place ahead while the plan was written.
        const QFileInfo copy(copyOfMark(mark.файл.filePath()));
        if (copy.exists() && copy.lastModified() >= written)
            setModified(copy.filePath(), written.addSecs(-1));
        QFile::remove(mark.файл.filePath());
    }
}

std::optional<QString> КопииПлана::копияОборванногоПлана(const QString& path, bool cutLines) const {
    const std::optional<Оборванный> torn = оборванный(path, {cutLines, false, {}});
    return torn ? std::optional<QString>(torn->копия) : std::nullopt;
}

std::optional<КопииПлана::Оборванный> КопииПлана::оборванный(const QString& path, const Прочтение& reading) const {
    // Most plans have no mark: the plan's bytes are read only for one whose mark needs them.
    const QList<Метка> marks = меткиПлана(path);
    if (marks.isEmpty())
        return std::nullopt;
    const QFileInfo plan(path);
    QByteArray planPrint = reading.хэш ? reading.хэш() : QByteArray();
    if (planPrint.isEmpty())
        planPrint = хешФайла(path);
    std::optional<QByteArray> planBytes;
    QList<Оборванный> found;
    for (const Метка& mark : marks) {
        const QFileInfo copy(copyOfMark(mark.файл.filePath()));
        if (!copy.isFile())
            continue;
        const auto copyBytes = [&copy] { return TextFile::readBytes(copy.filePath()).value_or(QByteArray()); };
        const auto bytesOfPlan = [&]() -> const QByteArray& {
            if (!planBytes)
                planBytes = TextFile::readBytes(path).value_or(QByteArray());
            return *planBytes;
        };
        // A damaged mark tells only a plan that holds the bytes written, or the copy's, whole.
        if (mark.повреждена) {
            if (planPrint != mark.отпечаток && bytesOfPlan() != copyBytes())
                found << Оборванный{copy.filePath(), Признак::МеткаПовреждена};
            continue;
        }
        // A mark of one line proves nothing by content: its copy was dated ahead until the plan
        // was whole.
        if (mark.отпечаток.isEmpty()) {
            const bool older = plan.lastModified() < copy.lastModified();
            if (older || reading.оборваныСтроки || reading.безСтрокПлана)
                found << Оборванный{copy.filePath(), older                   ? Признак::Старше
                                                     : reading.безСтрокПлана ? Признак::БезСтрок
                                                                             : Признак::Оборваны};
            continue;
        }
        // The bytes written over the plan are whole when the plan holds them.
        if (planPrint == mark.отпечаток)
            continue;
        if (mark.размер < 0) {
            found << Оборванный{copy.filePath(), reading.безСтрокПлана    ? Признак::БезСтрок
                                                 : reading.оборваныСтроки ? Признак::Оборваны
                                                                          : Признак::НеИзвестно};
            continue;
        }
        const QByteArray kept = copyBytes();
        // The write stopped before its first new byte: the plan is whole as it was.
        if (bytesOfPlan() == kept)
            continue;
        const Признак признак = lostPages(bytesOfPlan(), kept, mark.размер, mark.блок, mark.блоки) ? Признак::Обнулен
                                : cutWrite(bytesOfPlan(), kept, mark.размер, mark.блок, mark.блоки) ? Признак::Оборван
                                                                                                   : Признак::ИзмененПосле;
        found << Оборванный{copy.filePath(), признак};
    }
    if (found.isEmpty())
        return std::nullopt;
    // Several cut writes: the earliest copy (the plan before the first of them), for the reason
    // the latest mark gives (it speaks of the bytes the plan holds now).
    std::sort(found.begin(), found.end(), [](const Оборванный& a, const Оборванный& b) {
        const QFileInfo ai(a.копия), bi(b.копия);
        const QDateTime at = ai.lastModified(), bt = bi.lastModified();
        return at != bt ? at < bt : ai.fileName() < bi.fileName();
    });
    Оборванный torn{found.first().копия, found.last().признак};
    // A copy that cannot be read, or holds the plan's very bytes, offers nothing.
    const QByteArray copyPrint = хешФайла(torn.копия);
    if (copyPrint.isEmpty() || copyPrint == planPrint)
        return std::nullopt;
    return torn;
}

QString КопииПлана::местоФайлаПлана(const QString& path, const QByteArray& bytes) const {
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString tag = QStringLiteral("файл плана");
    const QRegularExpression name(u'^' + QRegularExpression::escape(info.completeBaseName()) +
                                  QStringLiteral(" \\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2} \\(") + tag +
                                  QStringLiteral("( \\d+)?\\)") + QRegularExpression::escape(suffix) + u'$');
    for (const QFileInfo& entry : QDir(m_folder).entryInfoList(QDir::Files))
        if (name.match(entry.fileName()).hasMatch() && entry.size() == bytes.size() &&
            TextFile::readBytes(entry.filePath()) == std::optional<QByteArray>(bytes))
            return entry.filePath();
    const QString stem = info.completeBaseName() + u' ' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString aside = QDir(m_folder).filePath(stem + QStringLiteral(" (") + tag + u')' + suffix);
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = QDir(m_folder).filePath(stem + QStringLiteral(" (%1 %2)").arg(tag).arg(n) + suffix);
    return aside;
}

КопииПлана::Ответ КопииПлана::предложитьКопию(const QString& path, const Прочтение& reading, QString& copy,
                                              QString* offered) {
    const std::optional<Оборванный> torn = оборванный(path, reading);
    if (!torn)
        return Ответ::НеСпрошено;
    if (offered)
        *offered = torn->копия;
    const std::optional<QByteArray> bytes = TextFile::readBytes(path);
    const QString aside = местоФайлаПлана(path, bytes.value_or(QByteArray()));
    // What the mark proves decides the default: the copy, but for a plan another program wrote
    // after the cut.
    const Answer byDefault = torn->признак == Признак::ИзмененПосле ? Answer::No : Answer::Yes;
    const Answer answer = prompter().messageNamed(вопрос(path, QFileInfo(torn->копия).fileName(), torn->признак, aside),
                                                  MessageButtons::YesNo,
                                                  {QStringLiteral("Открыть копию"), QStringLiteral("Оставить план")},
                                                  MessageIcon::Warning, byDefault);
    if (answer != Answer::Yes)
        return Ответ::План;
    // The plan's bytes stay beside the copy; without them the copy is not opened.
    QString error;
    if (!bytes || (!QFileInfo::exists(aside) && !TextFile::writeBytes(aside, *bytes, &error))) {
        if (!bytes)
            TextFile::readBytes(path, &error);
        prompter().message(QStringLiteral("Копия плана не открыта: байты файла плана \"%1\" не удалось сохранить в "
                                          "папке копий. %2")
                               .arg(QDir::toNativeSeparators(path), error),
                           MessageButtons::Ok, MessageIcon::Critical);
        return Ответ::План;
    }
    copy = torn->копия;
    return Ответ::Копия;
}

QString КопииПлана::статусОткрытия(const QString& path, const QString& copy, Ответ answer) const {
    const QString plan = QDir::toNativeSeparators(path);
    if (answer == Ответ::Копия)
        return QStringLiteral("Открыта копия плана \"%1\" из папки копий (план до прерванного сохранения); файл "
                              "плана \"%2\" оставлен как есть.")
            .arg(QFileInfo(copy).fileName(), plan);
    return QStringLiteral("Открыт файл плана \"%1\" в том виде, в каком он есть, а не его копия; копия \"%2\" "
                          "осталась в папке копий.")
        .arg(plan, QFileInfo(copy).fileName());
}

QString КопииПлана::вопрос(const QString& path, const QString& copy, Признак признак, const QString& aside) const {
    const QString plan = QDir::toNativeSeparators(path);
    const QString folder = QDir::toNativeSeparators(m_folder);
    const QString taken = QStringLiteral("Файл плана останется как есть, а его байты будут сохранены в папке копий под "
                                         "именем \"%1\"")
                              .arg(QFileInfo(aside).fileName());
    const QString kept = QStringLiteral("Если оставить план, копия останется в папке копий.");
    if (признак == Признак::Оборван || признак == Признак::Обнулен)
        return QStringLiteral("План \"%1\" оборван: его сохранение на месте было прервано (программа или компьютер "
                              "остановились во время записи), %6.\n\n"
                              "Копия плана \"%2\" в папке \"%3\" содержит план в том виде, в каком он был до этого "
                              "сохранения. Открыть копию? %4; чтобы заменить план копией, сохраните открытую копию "
                              "командой \"Сохранить как\" под именем плана. %5")
            .arg(plan, copy, folder, taken, kept,
                 признак == Признак::Оборван
                     ? QStringLiteral("и в файле начало нового плана соединено с концом прежнего, конец нового плана "
                                      "в файл не попал")
                     : QStringLiteral("и часть файла на диск не попала: файл пуст или от какого-то места до конца "
                                      "заполнен нулевыми байтами"));
    if (признак == Признак::ИзмененПосле)
        return QStringLiteral("План \"%1\" изменен после прерванного сохранения: сохранение плана на месте было "
                              "прервано, а теперь в файле плана нет ни того, что оно записывало, ни его начала, "
                              "соединенного с концом прежнего плана, — файл записан заново (например, другой "
                              "программой).\n\n"
                              "Копия плана \"%2\" в папке \"%3\" содержит план в том виде, в каком он был до "
                              "прерванного сохранения, без более поздних изменений. Открыть копию? %4. %5")
            .arg(plan, copy, folder, taken, kept);
    const QString why = признак == Признак::Старше    ? QStringLiteral("файл плана старше своей последней копии")
                        : признак == Признак::МеткаПовреждена
                            ? QStringLiteral("его сохранение на месте не было закончено, а запись об этом сохранении "
                                             "в папке копий повреждена, и по ней не узнать, был ли файл плана оборван "
                                             "или записан позже другой программой")
                        : признак == Признак::Оборваны ? QStringLiteral("в файле плана есть строки, оборванные посередине")
                        : признак == Признак::БезСтрок
                            ? QStringLiteral("его сохранение на месте не было закончено, а в файле плана нет ни одной "
                                             "строки плана")
                                                      : QStringLiteral("его сохранение на месте не было закончено, а файл "
                                                                       "плана не совпадает с тем, что оно записывало (был "
                                                                       "ли он оборван или записан позже другой "
                                                                       "программой, по записи прежней версии программы "
                                                                       "не узнать)");
    return QStringLiteral("План \"%1\" может быть испорчен: %2. Так бывает, когда сохранение плана на месте было "
                          "прервано (программа или компьютер остановились во время записи): тогда в файле начало "
                          "нового плана соединено с концом прежнего.\n\n"
                          "Последняя копия плана \"%3\" в папке \"%4\" содержит план в том виде, в каком он был до "
                          "этого сохранения. Открыть копию? %5; чтобы заменить план копией, сохраните открытую копию "
                          "командой \"Сохранить как\" под именем плана. %6")
        .arg(plan, why, copy, folder, taken, kept);
}
