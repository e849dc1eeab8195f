#include "planfile/PlanCommands.h"

#include "planfile/ForeignBlanks.h"

#include "app/Globals.h"
#include "plan/FileNameHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileState.h"
#include "planfile/GenerationChange.h"
#include "planfile/PlanLock.h"
#include "planfile/PlanReader.h"
#include "planfile/PlanWriter.h"
#include "planfile/RecentFiles.h"
#include "planfile/TemplatePlans.h"
#include "platform/FileChooser.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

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

bool saveTo(СредаПлана& среда, const QString& planName, bool quiet, bool askReplace) {
    const QString typed = planName.trimmed();
    if (const QString bad = badCharacterOfName(typed); !bad.isEmpty()) {
        prompter().message(СообщениеНедопустимыйСимвол(bad), MessageButtons::Ok, MessageIcon::Warning);
        notSaved(quiet);
        return false;
    }
    QString path = ПутьФайлаПлана(среда, typed);
    if (path.isEmpty())
        return СохранитьКак(среда);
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
        notSaved(quiet);
        return false;
    }
    // Another plan's file is never replaced without a question.
    СостояниеФайлаПлана& state = среда.план().файл();
    if (askReplace && QFileInfo::exists(path) && !sameFile(path, state.MainSFile)) {
        const Answer answer = prompter().message(
            QStringLiteral("Файл \"%1\" уже существует. Заменить его?").arg(path), MessageButtons::YesNo,
            MessageIcon::Question, {}, Answer::No);
        if (answer != Answer::Yes) {
            notSaved(quiet);
            return false;
        }
    }
    // The file the plan was read from (or last written to) changed since: another window of
    // the program or another program wrote it, and its changes are not written over unasked.
    if (sameFile(path, state.MainSFile) && ФайлИзменен(path, state.отпечаток)) {
        const Answer answer = prompter().messageNamed(
            QStringLiteral("Файл \"%1\" изменен другой программой после открытия. Заменить его?").arg(path),
            MessageButtons::YesNoCancel,
            {QStringLiteral("Заменить"), QStringLiteral("Сохранить как..."), QStringLiteral("Отмена")},
            MessageIcon::Warning, Answer::Cancel);
        if (answer == Answer::No)
            return СохранитьКак(среда);
        if (answer != Answer::Yes) {
            notSaved(quiet);
            return false;
        }
    }
    if (!QDir().mkpath(folder)) {
        prompter().message(QStringLiteral("Файл не сохранен: не удается создать папку \"%1\".").arg(folder),
                           MessageButtons::Ok, MessageIcon::Warning);
        notSaved(quiet);
        return false;
    }
    PlanDocument& plan = среда.план();
    if (oneFolder(среда)) {
        PlanDocument::ChangeMarkSuspender keep(plan);
        setFieldValue(среда, QStringLiteral("МППутьПлана"), folder);
    }
    // A file opened with lines passed over keeps a copy before it is first written over.
    QString kept;
    if (!state.ФайлСПропусками.isEmpty() && sameFile(path, state.ФайлСПропусками) && QFileInfo::exists(path)) {
        QString copyError;
        const std::optional<QString> copy =
            TextFile::keepCopy(path, ЗаписьПлана::ПапкаРезервныхКопий(), &copyError);
        if (!copy) {
            prompter().message(QStringLiteral("Файл не сохранен: файл \"%1\" был открыт с ошибками, а его копию "
                                              "сохранить не удалось. %2 Сохраните план под другим именем.")
                                   .arg(path, copyError),
                               MessageButtons::Ok, MessageIcon::Warning);
            notSaved(quiet);
            return false;
        }
        kept = *copy;
        state.ФайлСПропусками.clear();
    }
    QString error;
    QString backup;
    QByteArray hash;
    bool записан = ЗаписьПлана::Записать(среда, path, &error, &backup, &hash);
    // Blanks the code page lacks (a narrow no-break one from a spreadsheet), when they alone
    // stopped the write, are offered to be made ordinary spaces, and the plan is written again.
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
                              0, 1, MessageIcon::Warning) != 0) {
            notSaved(quiet);
            return false;
        }
        ЧужиеПробелы::Заменить(plan);
        error.clear();
        записан = ЗаписьПлана::Записать(среда, path, &error, &backup, &hash);
    }
    if (!записан) {
        // A file (or a folder) that refuses writing: the plan can still go elsewhere.
        if (refusesWriting(path)) {
            const Answer answer = prompter().messageNamed(
                QStringLiteral("Файл не сохранен. ") + error, MessageButtons::OkCancel,
                {QStringLiteral("Сохранить как..."), QStringLiteral("Отмена")}, MessageIcon::Warning, Answer::Ok);
            if (answer == Answer::Ok)
                return СохранитьКак(среда);
        } else {
            prompter().message(QStringLiteral("Файл не сохранен. ") + error, MessageButtons::Ok, MessageIcon::Warning);
        }
        notSaved(quiet);
        return false;
    }
    state.MainSFile = path;
    // The file as written: its size and time now, the hash of the bytes as they went.
    const QFileInfo written(path);
    state.отпечаток = ОтпечатокСХэшем(written.isFile() ? written.size() : -1, written.lastModified(), hash);
    ЗамокПлана::Следовать(path);
    state.TextFile = ИмяПланаДляФайла(среда, path);
    state.ПапкаПланаПоследняя = folder;
    plan.УстановитьПланИзменен(false);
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
    СостояниеФайлаПлана& state = среда.план().файл();
    const QString program = ПапкаПрограммы();
    QString folder = state.ПапкаПланаПоследняя;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QFileInfo(plansFolder()).isDir() ? plansFolder() : program;
        state.ПапкаПланаПоследняя = folder;
    }
    if (QFileInfo(folder).isDir())
        СменитьТекущуюПапку(folder);
    const std::optional<QString> chosen = fileChooser().openFile(QStringLiteral("Открыть"), folder, planFilter());
    if (!chosen) {
        statusSink().showStatus(ФайлНеВыбран);
        if (QFileInfo(program).isDir())
            СменитьТекущуюПапку(program);
        return;
    }
    const QString name = chosen->trimmed();
    if (!ПапкаПути(name).isEmpty())
        state.ПапкаПланаПоследняя = ПапкаПути(name);
    if (QFileInfo(program).isDir())
        СменитьТекущуюПапку(program);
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
