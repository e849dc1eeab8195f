#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "planfile/PlanCommands.h"

#include "planfile/ForeignBlanks.h"

#include "app/Globals.h"
#include "plan/FileNameHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileState.h"
#include "planfile/GenerationChange.h"
#include "planfile/PlanCopies.h"
#include "planfile/PlanLock.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "planfile/RecentFiles.h"
#include "planfile/TemplatePlans.h"
#include "platform/FileChooser.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace КомандыПлана {

namespace {

const QString НеСохранено = QStringLiteral("Не сохранено.");
const QString ФайлНеВыбран = QStringLiteral("Файл не был выбран.");

QString fieldValue(СредаПлана& среда, const QString& key) {
    const int d = среда.описания().НомерЗакладки(key);
    return d < 0 ? QString() : среда.план().value(d);
}

void setFieldValue(СредаПлана& среда, const QString& key, const QString& value) {
    const int d = среда.описания().НомерЗакладки(key);
    if (d >= 0)
        среда.план().setValue(d, value);
}

bool oneFolder(СредаПлана& среда) { return fieldValue(среда, QStringLiteral("МПВсеФайлыОдинПуть")) == u"1"; }

QString plansFolder() { return ПапкаПрограммы() + u'/' + ПапкаПланов; }

bool hasFolder(const QString& path) { return path.contains(u'/') || path.contains(u'\\'); }

bool hasPlanExtension(const QString& path) {
    return path.size() > 4 && path.right(4).compare(u'.' + РасширениеПлана, Qt::CaseInsensitive) == 0;
}

QString withoutPlanExtension(const QString& path) { return hasPlanExtension(path) ? path.chopped(4) : path; }

bool sameFolder(const QString& a, const QString& b) {
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

QString planFilter() {
    return filterFromWindowsForm(QStringLiteral("Межевой план (*.vmr)|*.vmr|Все файлы (*.*)|*.*|"));
}

void notSaved(bool quiet) {
    if (!quiet)
        statusSink().showStatus(НеСохранено);
}

void openChecked(СредаПлана& среда, const QString& path) {
    bool force = false;
    ЧтениеПлана::Открыть(среда, path, force);
    ПослеОткрытия(среда, path);
}

}  // namespace

QString ПутьФайлаПлана(СредаПлана& среда, const QString& planName) {
    QString path = planName.trimmed();
    if (path.isEmpty())
        return {};
    if (!hasFolder(path)) {
        const QString own = fieldValue(среда, QStringLiteral("МППутьПлана")).trimmed();
        const QString folder = oneFolder(среда) && !own.isEmpty() ? НормализоватьПутьПапки(own) : plansFolder();
        path = folder + u'/' + path;
    }
    if (!hasPlanExtension(path))
        path += u'.' + РасширениеПлана.toLower();
    return path;
}

QString ИмяПланаДляФайла(СредаПлана& среда, const QString& path) {
    const QString folder = ПапкаПути(path);
    const QString base = withoutPlanExtension(path.mid(folder.isEmpty() ? 0 : path.lastIndexOf(u'/') + 1));
    if (folder.isEmpty() || oneFolder(среда) || sameFolder(folder, plansFolder()))
        return base;
    return withoutPlanExtension(path);
}

namespace {

// A path names the same file as another when both lead to one file (or, for files not yet
// there, read the same once cleaned).
bool sameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// The first character the name part of a plan name may not hold: the whole name unless it
// is an absolute path (the box shows a plan of another folder so), whose last part alone
// is the name. Plans travel to Windows: its forbidden characters count as well as "/" and
// NUL. "" when the name is sound.
QString badCharacterOfName(const QString& planName) {
    const bool absolute = planName.startsWith(u'/');
    const QString name = absolute ? planName.mid(planName.lastIndexOf(u'/') + 1) : planName;
    if (name.contains(QChar(u'\0')))
        return QStringLiteral("NUL");
    QString bad;
    for (QChar c : Paths::forbiddenCharacters())
        if (name.contains(c))
            return c;
    return bad;
}

// The file, or for a new file its folder, refuses writing (read-only rights, a read-only
// file system).
bool refusesWriting(const QString& path) {
    const QFileInfo file(path);
    if (file.exists())
        return !file.isWritable();
    return !QFileInfo(file.absolutePath()).isWritable();
}

// What a step of the save leaves to do: go on, stop (the plan is not saved), or ask for a name.
enum class Дальше { Продолжить, Стоп, СохранитьКак };

// The file the plan name leads to: the name checked, a template plan's name replaced by a free
// one. Nothing when the name is refused (the user is told) or names no file (`next` says which).
std::optional<QString> fileOfName(СредаПлана& среда, const QString& planName, Дальше& next) {
    next = Дальше::Стоп;
    const QString typed = planName.trimmed();
    if (const QString bad = badCharacterOfName(typed); !bad.isEmpty()) {
        prompter().message(СообщениеНедопустимыйСимвол(bad), MessageButtons::Ok, MessageIcon::Warning);
        return std::nullopt;
    }
    QString path = ПутьФайлаПлана(среда, typed);
    if (path.isEmpty()) {
        next = Дальше::СохранитьКак;
        return std::nullopt;
    }
    const QString folder = ПапкаПути(path);
    // The template plans of the plans folder stay templates (the example plan among them):
    // a plan under the name of one is saved under a free name of its own.
    if (sameFolder(folder, plansFolder()))
        for (const ШаблоныПланов::Шаблон& t : ШаблоныПланов::Шаблоны())
            if (path.mid(folder.size() + 1).compare(t.имяФайла, Qt::CaseInsensitive) == 0) {
                path = folder + u'/' + СменаВерсии::СвободноеИмяПлана(folder) + u'.' + РасширениеПлана.toLower();
                break;
            }
    QString bad;
    НедопустимыйСимволВИмени(path.mid(folder.size() + 1), bad);
    if (!bad.isEmpty()) {
        prompter().message(СообщениеНедопустимыйСимвол(bad), MessageButtons::Ok, MessageIcon::Warning);
        return std::nullopt;
    }
    next = Дальше::Продолжить;
    return path;
}

// The questions before a file is written over: another plan's file, or the plan's own file
// changed by another program since it was read.
Дальше askBeforeWritingOver(const СостояниеФайлаПлана& state, const QString& path, bool askReplace) {
    if (askReplace && QFileInfo::exists(path) && !sameFile(path, state.MainSFile)) {
        const Answer answer = prompter().message(
            QStringLiteral("Файл \"%1\" уже существует. Заменить его?").arg(path), MessageButtons::YesNo,
            MessageIcon::Question, {}, Answer::No);
        if (answer != Answer::Yes)
            return Дальше::Стоп;
    }
    // Another window of the program or another program wrote it: its changes are not written
    // over unasked.
    if (sameFile(path, state.MainSFile) && ФайлИзменен(path, state.отпечаток)) {
        const Answer answer = prompter().messageNamed(
            QStringLiteral("Файл \"%1\" изменен другой программой после открытия. Заменить его?").arg(path),
            MessageButtons::YesNoCancel,
            {QStringLiteral("Заменить"), QStringLiteral("Сохранить как..."), QStringLiteral("Отмена")},
            MessageIcon::Warning, Answer::Cancel);
        if (answer == Answer::No)
            return Дальше::СохранитьКак;
        if (answer != Answer::Yes)
            return Дальше::Стоп;
    }
    return Дальше::Продолжить;
}

// A file opened with lines passed over keeps a copy before it is first written over: true with
// `kept` set to the copy's path ("" when none was due), false when the copy failed (the user
// is told).
bool keepCopyOfDamaged(СредаПлана& среда, const QString& path, QString& kept) {
    СостояниеФайлаПлана& state = среда.план().файл();
    if (state.ФайлСПропусками.isEmpty() || !sameFile(path, state.ФайлСПропусками) || !QFileInfo::exists(path))
        return true;
    QString copyError;
    const std::optional<QString> copy = КопииПлана::у(среда).сохранитьКопию(path, &copyError);
    if (!copy) {
        prompter().message(QStringLiteral("Файл не сохранен: файл \"%1\" был открыт с ошибками, а его копию "
                                          "сохранить не удалось. %2 Сохраните план под другим именем.")
                               .arg(path, copyError),
                           MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    kept = *copy;
    state.ФайлСПропусками.clear();
    return true;
}

// Writes the plan file; blanks the code page lacks (a narrow no-break one from a spreadsheet),
// when they alone stopped the write, are offered to be made ordinary spaces, and the plan is
// written again. A failure is told (a file that refuses writing offers "Сохранить как").
Дальше writePlan(СредаПлана& среда, const QString& path, QString& backup, QByteArray& hash) {
    QString error;
    bool записан = ЗаписьПлана::Записать(среда, path, &error, &backup, &hash);
    if (!записан && !refusesWriting(path) && ЗаписьПлана::МешаютТолькоЧужиеПробелы(среда)) {
        // The question does the replacing the refusal asks for.
        QString named = error;
        for (const QString& tail : {QStringLiteral(" Замените его и сохраните план снова."),
                                    QStringLiteral(" Замените их и сохраните план снова.")})
            if (named.endsWith(tail))
                named.chop(tail.size());
        if (prompter().choose(QStringLiteral("Файл не сохранен. ") + named +
                                  QStringLiteral(" Заменить такие пробелы обычными и сохранить план?"),
                              {{QStringLiteral("Заменить и сохранить")}, {QStringLiteral("Отмена"), ButtonRole::Reject}},
                              0, 1, MessageIcon::Warning) != 0)
            return Дальше::Стоп;
        ЧужиеПробелы::Заменить(среда.план());
        error.clear();
        записан = ЗаписьПлана::Записать(среда, path, &error, &backup, &hash);
    }
    if (записан)
        return Дальше::Продолжить;
    // A file (or a folder) that refuses writing: the plan can still go elsewhere.
    if (refusesWriting(path)) {
        const Answer answer = prompter().messageNamed(
            QStringLiteral("Файл не сохранен. ") + error, MessageButtons::OkCancel,
            {QStringLiteral("Сохранить как..."), QStringLiteral("Отмена")}, MessageIcon::Warning, Answer::Ok);
        if (answer == Answer::Ok)
            return Дальше::СохранитьКак;
    } else {
        prompter().message(QStringLiteral("Файл не сохранен. ") + error, MessageButtons::Ok, MessageIcon::Warning);
    }
    return Дальше::Стоп;
}

// The plan's file state after the plan was written to `path`, and the status bar's word.
void afterSave(СредаПлана& среда, const QString& path, const QByteArray& hash, const QString& backup,
               const QString& kept, bool quiet) {
    СостояниеФайлаПлана& state = среда.план().файл();
    state.MainSFile = path;
    // The file as written: its size and time now, the hash of the bytes as they went.
    const QFileInfo written(path);
    state.отпечаток = ОтпечатокСХэшем(written.isFile() ? written.size() : -1, written.lastModified(), hash);
    ЗамокПлана::Следовать(path);
    state.TextFile = ИмяПланаДляФайла(среда, path);
    среда.ЗапомнитьПапкуПланов(ПапкаПути(path));
    среда.план().УстановитьПланИзменен(false);
    среда.ЗаголовокОкна();
    ПланПервымВПоследних(среда);
    среда.ПослеСохранения();
    if (!backup.isEmpty())
        statusSink().showStatus(ФайлУспешноСохранен +
                                QStringLiteral(" Папка плана не принимает новые файлы: файл записан на месте, "
                                               "прежний сохранен в \"%1\".")
                                    .arg(backup));
    else if (!kept.isEmpty())
        statusSink().showStatus(ФайлУспешноСохранен +
                                QStringLiteral(" Копия файла в том виде, в каком он был открыт, сохранена в \"%1\".")
                                    .arg(kept));
    else if (!quiet)
        statusSink().showStatus(ФайлУспешноСохранен);
}

bool saveTo(СредаПлана& среда, const QString& planName, bool quiet, bool askReplace) {
    Дальше next = Дальше::Стоп;
    const std::optional<QString> path = fileOfName(среда, planName, next);
    if (path)
        next = askBeforeWritingOver(среда.план().файл(), *path, askReplace);
    const QString folder = path ? ПапкаПути(*path) : QString();
    if (next == Дальше::Продолжить && !QDir().mkpath(folder)) {
        prompter().message(QStringLiteral("Файл не сохранен: не удается создать папку \"%1\".").arg(folder),
                           MessageButtons::Ok, MessageIcon::Warning);
        next = Дальше::Стоп;
    }
    QString kept, backup;
    QByteArray hash;
    if (next == Дальше::Продолжить) {
        if (oneFolder(среда)) {
            PlanDocument::ChangeMarkSuspender keep(среда.план());
            setFieldValue(среда, QStringLiteral("МППутьПлана"), folder);
        }
        next = keepCopyOfDamaged(среда, *path, kept) ? writePlan(среда, *path, backup, hash) : Дальше::Стоп;
    }
    if (next == Дальше::СохранитьКак)
        return СохранитьКак(среда);
    if (next == Дальше::Стоп) {
        notSaved(quiet);
        return false;
    }
    afterSave(среда, *path, hash, backup, kept, quiet);
    return true;
}

}  // namespace

void ПослеОткрытия(СредаПлана& среда, const QString& path) {
    СостояниеФайлаПлана& state = среда.план().файл();
    // The reader did not take the file (it said why): the plan and its mark stay.
    if (!sameFile(path, state.MainSFile))
        return;
    if (const std::optional<qint64> other = ЗамокПлана::ЗанятДругой(state.MainSFile))
        prompter().message(ЗамокПлана::ПредупреждениеОЗанятом(state.MainSFile, *other), MessageButtons::Ok,
                           MessageIcon::Warning);
    ЗамокПлана::Следовать(state.MainSFile);
}

void ПланПервымВПоследних(СредаПлана& среда) {
    if (const auto entries = ПоследниеФайлы::ПоследнийФайл(среда.план().файл().TextFile, oneFolder(среда),
                                                            fieldValue(среда, QStringLiteral("МППутьПлана"))))
        среда.ПоказатьПоследниеФайлы(*entries);
}

bool Сохранить(СредаПлана& среда, const QString& planName, bool quiet) { return saveTo(среда, planName, quiet, true); }

bool СохранитьПлан(СредаПлана& среда) { return Сохранить(среда, среда.план().файл().TextFile.trimmed()); }

bool СохранитьКак(СредаПлана& среда) {
    среда.УбратьКомбо();
    QString suggested = ПутьФайлаПлана(среда, среда.план().файл().TextFile);
    if (suggested.isEmpty())
        suggested = plansFolder() + u'/' + ИмяПланаПоУмолчанию + QStringLiteral(" 1.") + РасширениеПлана.toLower();
    const std::optional<QString> chosen =
        fileChooser().saveFile(QStringLiteral("Сохранить как"), suggested, planFilter());
    if (!chosen || chosen->trimmed().isEmpty()) {
        statusSink().showStatus(НеСохранено);
        return false;
    }
    QString path = chosen->trimmed();
    if (!hasFolder(path))
        path = plansFolder() + u'/' + path;
    // The file dialog asked before an existing file is replaced.
    return saveTo(среда, path, false, false);
}

Answer СохранитьСпросить(СредаПлана& среда) {
    if (!среда.план().ПланИзменен())
        return Answer::No;
    const QString name = среда.план().файл().TextFile.trimmed();
    const Answer answer = prompter().message(QStringLiteral("План \"%1\" изменен. Сохранить изменения?").arg(name),
                                             MessageButtons::YesNoCancel, MessageIcon::Question, {}, Answer::Yes);
    if (answer == Answer::Yes)
        return СохранитьПлан(среда) ? Answer::Yes : Answer::Cancel;
    return answer == Answer::No ? Answer::No : Answer::Cancel;
}

void ОткрытьПланИзДиалога(СредаПлана& среда) {
    среда.УбратьКомбо();
    if (СохранитьСпросить(среда) == Answer::Cancel)
        return;
    statusSink().showStatus(QStringLiteral("Выберите файл для открытия..."));
    // The dialog starts in the folder last used; the process's current folder stays as it is.
    QString folder = среда.ПапкаПланаПоследняя();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QFileInfo(plansFolder()).isDir() ? plansFolder() : ПапкаПрограммы();
        среда.ЗапомнитьПапкуПланов(folder);
    }
    const std::optional<QString> chosen = fileChooser().openFile(QStringLiteral("Открыть"), folder, planFilter());
    if (!chosen) {
        statusSink().showStatus(ФайлНеВыбран);
        return;
    }
    const QString name = chosen->trimmed();
    if (!ПапкаПути(name).isEmpty())
        среда.ЗапомнитьПапкуПланов(ПапкаПути(name));
    if (name.isEmpty()) {
        statusSink().showStatus(ФайлНеВыбран);
        prompter().message(ФайлНеВыбран, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    // A plan held as XML has no reader here: such a file is not opened.
    if (ФайловаяСистема.extensionName(name).trimmed().toUpper() == u"XML")
        return;
    openChecked(среда, name);
}

void ОткрытьПоследний(СредаПлана& среда, const QString& entry) {
    среда.УбратьКомбо();
    if (СохранитьСпросить(среда) == Answer::Cancel)
        return;
    QString path = entry.trimmed();
    if (!path.toUpper().contains(u'.' + РасширениеПлана.toUpper()))
        path += u'.' + РасширениеПлана.toLower();
    if (!hasFolder(path))
        path = plansFolder() + u'/' + path;
    openChecked(среда, path);
}

QString ПланИзКоманднойСтроки(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.isEmpty() || argument.startsWith(u'-'))
            continue;
        const QUrl url(argument);
        const QString path = url.isLocalFile() ? url.toLocalFile() : argument;
        return QFileInfo(path).absoluteFilePath();
    }
    return {};
}

}  // namespace КомандыПлана
