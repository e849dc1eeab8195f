#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <optional>

#include "planfile/PlanReader.h"

#include "app/Globals.h"
#include "app/LoadingScope.h"
#include "model/QuotedLine.h"
#include "model/SectionTable.h"
#include "plan/FileNameHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileFormat.h"
#include "plan/PlanFileState.h"
#include "planfile/PlanCopies.h"
#include "planfile/PlanFileLines.h"
#include "planfile/PlanReaderLines.h"
#include "planfile/PlanReaderRepairs.h"
#include "planfile/PlanReaderSections.h"
#include "planfile/RecentFiles.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "platform/TextFile.h"

namespace ЧтениеПлана {

using namespace чтение;

namespace {

const QString ФайлНеОткрыт = QStringLiteral("Файл не открыт.");

// Raises a flag of the environment for the lifetime of the guard, lowering it on every way out
// (the tabs' rebuilding; the loading flag has its own guard, ИдетЗагрузкаНаВремя).
class Флаг {
public:
    Флаг(СредаПлана& среда, void (СредаПлана::*set)(bool)) : m_среда(среда), m_set(set) { (m_среда.*m_set)(true); }
    ~Флаг() { (m_среда.*m_set)(false); }
    Флаг(const Флаг&) = delete;
    Флаг& operator=(const Флаг&) = delete;

private:
    СредаПлана& m_среда;
    void (СредаПлана::*m_set)(bool);
};

// The value of a field of instance 1, "" when it has none.
QString valueOfField(СредаПлана& среда, const QString& key) {
    const int d = среда.описания().НомерЗакладки(key);
    return d < 0 ? QString() : среда.план().value(d);
}

// The closing steps, also run after a read failure.
void closingSteps(СредаПлана& среда) {
    static const QStringList known = {"Версия 02", "Версия 03", "Версия 04", "Версия 05", "Версия 06", "Версия 08"};
    const int d = среда.описания().НомерЗакладки(КлючВерсииXML);
    if (d >= 0 && среда.план().hasValue(d) && !known.contains(среда.план().value(d)))
        среда.план().setValue(d, среда.ТекстВерсии(среда.ВерсияXML()));
    среда.ОбновитьСостояниеОтправки();
    if (среда.ВерсияXML() != 8)
        среда.ПредупредитьОНовойВерсииXML();
}

QString withoutExtension(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot > slash ? path.left(dot) : path;
}

// Whether a line is one of a plan: a section or raster line of a known section, or a
// value or cell line of a known section, an instance number and a field of the description.
bool isPlanLine(СредаПлана& среда, const ЭлементыСтроки& items) {
    if (items.size() < 3)
        return false;
    if (items[0] == СловоРаздел || items[0] == СловоРастр)
        return НомерРаздела(items.текст(1)) >= 0;
    return НомерРаздела(items.текст(0)) >= 0 && ЧислоВНачале(items[1]) &&
           среда.описания().НомерЗакладки(items.текст(2)) >= 0;
}

bool hasPlanLine(СредаПлана& среда, const ОбходСтрок& lines) {
    bool found = false;
    ЭлементыСтроки items;
    lines([&](QStringView line) {
        items.разобрать(line);
        found = isPlanLine(среда, items);
        return !found;
    });
    return found;
}

void открытьКопию(СредаПлана& среда, const QString& path, const QString& copy, bool& force);

qsizetype числоСтрок(const СтрокиФайлаПлана& file) {
    qsizetype lines = 0;
    file.обойти([&lines](QStringView) {
        ++lines;
        return true;
    });
    return lines;
}

// What a plan kept in place of its copy lacks, as the status says it after the question: how
// many lines the file holds against its copy (the plan before the cut save), and the NUL bytes
// its end holds where the disk never got the plan's lines (no line is counted in them: the
// reading takes them for the end of the last line). "" when the copy cannot be read, or the file
// lacks nothing of it.
QString строкиОборванного(const СтрокиФайлаПлана& file, const QString& path, const QString& copy) {
    const СтрокиФайлаПлана copyLines(copy);
    if (!copyLines.открыт())
        return {};
    const qsizetype inFile = числоСтрок(file), inCopy = числоСтрок(copyLines);
    qint64 zeros = 0;
    if (const std::optional<QByteArray> bytes = TextFile::readBytes(path)) {
        while (zeros < bytes->size() && bytes->at(bytes->size() - 1 - zeros) == '\0')
            ++zeros;
    }
    if (inCopy <= inFile && zeros == 0)
        return {};
    QString text = QStringLiteral("В файле плана строк: %1, в копии \"%2\": %3")
                       .arg(inFile)
                       .arg(QFileInfo(copy).fileName())
                       .arg(inCopy);
    if (inCopy > inFile)
        text += QStringLiteral(" — строк не прочитано: %1").arg(inCopy - inFile);
    if (zeros > 0)
        text += QStringLiteral("; конец файла (%1 байт) — нулевые байты: эта часть плана на диск не попала").arg(zeros);
    return text + u'.';
}

void refuse(const QString& message) {
    statusSink().showStatus(ФайлНеОткрыт);
    prompter().message(message, MessageButtons::Ok, MessageIcon::Warning);
}

// The version pass, then the reading of the lines (прочитатьСтроки: each line is split into views
// of its items that the next line reuses, and only the values the plan keeps are copied out of
// it). Where the lines give values to instances no section line declares (a damaged file), they
// are read a second time with those instances built; a whole plan is read once.
void загрузить(СредаПлана& среда, const Строки& lines, bool& force, const ПриемПропуска& пропуск) {
    bool exactVersion = true;
    if (!force)
        exactVersion = versionPass(среда, lines.обойти, force);

    PlanDocument::ChangeMarkSuspender quiet(среда.план());
    Неуказанные found;
    прочитатьСтроки(среда, lines, force, exactVersion, {}, 0, пропуск, &found);
    if (found.перваяСтрока >= 0)
        прочитатьСтроки(среда, lines, force, exactVersion, found.места, found.перваяСтрока, пропуск, nullptr);

    {
        Флаг rebuilding(среда, &СредаПлана::УстановитьИдетПерестройкаВкладок);
        среда.ПоказатьВкладки();
    }
    среда.ПеренумероватьТаблицы();
    if (valueOfField(среда, QStringLiteral("МПШиринаГраф")) != u"1")
        среда.ШиринаГрафПоОписанию();
}

}  // namespace

QList<СтрокаСОшибкой> ЗагрузитьТекст(СредаПлана& среда, QStringView text, bool& force) {
    QList<СтрокаСОшибкой> problems;
    загрузить(среда, линииТекста(text), force, [&problems](int номер, ВидОшибки вид, QStringView line) {
        problems.append({номер, вид != ВидОшибки::Пропущена, shownLine(line)});
    });
    return problems;
}

void Открыть(СредаПлана& среда, const QString& path, bool& force) {
    statusSink().showStatus(QStringLiteral("Открытие файла: ") + path);
    statusSink().repaint();
    // The field and grid events stay silent while the plan is read; a reading inside another
    // loading leaves that loading's silence as it found it.
    const ИдетЗагрузкаНаВремя loading;

    if (!QFileInfo(path).isFile()) {
        refuse(QStringLiteral("Файл не существует. ") + path);
        return;
    }
    if (path.size() <= 4) {
        refuse(QStringLiteral("Длина имени файла меньше необходимой."));
        return;
    }
    if (path.right(4).toUpper() != u'.' + РасширениеПлана) {
        refuse(QStringLiteral("Расширение файла не соответствует необходимому расширению *.") + РасширениеПлана.toLower() +
               u'.');
        return;
    }

    // The file is read piece by piece in every pass: neither its bytes nor its whole text
    // are held at once.
    const СтрокиФайлаПлана file(path);
    if (!file.открыт()) {
        QFile failed(path);
        failed.open(QIODevice::ReadOnly);
        // The plan on screen stays, and so does its name: a save must not write it over
        // the file that failed to open.
        statusSink().showStatus(ФайлНеОткрыт);
        prompter().message(QStringLiteral("Возникла ошибка при открытии файла: ") +
                               QString::number(static_cast<int>(failed.error())) + u' ' + failed.errorString() +
                               QStringLiteral(" Файл не был открыт."),
                           MessageButtons::Ok, MessageIcon::Warning);
        closingSteps(среда);
        return;
    }
    const bool utf8 = file.utf8();
    const Строки lines{[&file](const std::function<bool(QStringView)>& visit) { file.обойти(visit); },
                       [&file](const QStringList& words, const СтрокиФайлаПлана::ПосетительНомера& visit) {
                           return file.отобрать(words, visit);
                       }};
    // A save in place of this plan that was cut (a crash or a power cut while it was written over
    // in a folder that takes no new file) offers the copy kept before it, whatever the plan holds:
    // its mark is looked at before the plan's lines.
    const bool planLines = hasPlanLine(среда, lines.обойти);
    КопииПлана& copies = КопииПлана::у(среда);
    QString copy, offered;
    const КопииПлана::Ответ answer = copies.предложитьКопию(path, {false, false, {}, !planLines}, copy, &offered);
    if (answer == КопииПлана::Ответ::Копия) {
        открытьКопию(среда, path, copy, force);
        return;
    }
    // A file that holds no line of a plan (an empty file, a picture, a text of another
    // program) is not read: the plan on screen and its name stay, so that a save cannot
    // write over the foreign file.
    if (!planLines) {
        QString message = QStringLiteral("Файл \"%1\" не является файлом межевого плана: в нем нет ни одной строки "
                                         "плана. Файл не был открыт.")
                              .arg(path);
        if (answer == КопииПлана::Ответ::План)
            message += QStringLiteral(" Копия плана \"%1\" осталась в папке \"%2\".")
                           .arg(QFileInfo(offered).fileName(), QDir::toNativeSeparators(copies.папка()));
        refuse(message);
        return;
    }

    СостояниеФайлаПлана& state = среда.план().файл();
    const QString folder = ПапкаПути(path);
    QString name = withoutExtension(path);
    const QString plansFolder = Paths::dataRoot() + u'/' + ИменаПапок::Планы;
    if (!folder.isEmpty() &&
        QDir::cleanPath(folder).toUpper() == QDir::cleanPath(plansFolder).toUpper())
        name = name.mid(folder.size() + 1);
    state.TextFile = name;
    state.MainSFile = path;
    // What the file is like as it is read: a save over it asks first when it changes meanwhile.
    // Its size and time now, the hash of the bytes as the reading takes them.
    const QFileInfo before(path);
    const qint64 sizeBefore = before.isFile() ? before.size() : -1;
    const QDateTime modifiedBefore = before.lastModified();
    state.отпечаток = {};

    ПротоколПропусков problems(path, ФайлПротоколаОткрытия);
    загрузить(среда, lines, force, [&problems](int номер, ВидОшибки вид, QStringView line) {
        problems.Добавить(номер, вид, line);
    });
    state.отпечаток = ОтпечатокСХэшем(sizeBefore, modifiedBefore, file.хешСодержимого());
    // A file read only in part is not written over before a copy of it is kept.
    state.ФайлСПропусками = problems.пусто() ? QString() : path;

    PlanDocument& plan = среда.план();
    plan.УстановитьПланИзменен(force);
    среда.ЗаголовокОкна();
    const bool oneFolder = valueOfField(среда, QStringLiteral("МПВсеФайлыОдинПуть")) == u"1";
    if (const auto entries =
            ПоследниеФайлы::ПоследнийФайл(state.TextFile, oneFolder, valueOfField(среда, QStringLiteral("МППутьПлана"))))
        среда.ПоказатьПоследниеФайлы(*entries);
    std::optional<СообщенияОПропусках> damaged;
    if (!problems.пусто()) {
        damaged = СообщениеОПропусках(path, problems);
        statusSink().showStatus(damaged->строка);
    } else
        statusSink().showStatus(utf8 ? QStringLiteral("Файл успешно открыт. Он записан в кодировке UTF-8; "
                                                      "при сохранении план будет записан в Windows-1251.")
                                     : QStringLiteral("Файл успешно открыт."));
    if (!folder.isEmpty())
        среда.ЗапомнитьПапкуПланов(folder);
    if (oneFolder) {
        const QString shown = state.TextFile;
        state.TextFile = withoutExtension(shown.mid(shown.lastIndexOf(u'/') + 1));
    }
    {
        PlanDocument::ChangeMarkSuspender quiet(plan);
        closingSteps(среда);
    }
    // Once, over the plan as it was read: the status bar's line is cut on a narrow screen.
    if (damaged)
        prompter().message(damaged->окно, MessageButtons::Ok, MessageIcon::Warning);
    // The marks of older versions that tell a torn plan by its lines cut in the middle.
    КопииПлана::Ответ late = answer;
    if (answer == КопииПлана::Ответ::НеСпрошено)
        late = copies.предложитьКопию(path, {problems.неПолностью() > 0, problems.пусто(), [&file] { return file.хэш(); }},
                                      copy, &offered);
    if (late == КопииПлана::Ответ::Копия) {
        открытьКопию(среда, path, copy, force);
    } else if (late == КопииПлана::Ответ::План) {
        // The plan kept: the status keeps what could not be read of it, beside the copy it was
        // kept over.
        QString status = copies.статусОткрытия(path, offered, late);
        if (damaged)
            status += u' ' + damaged->строка;
        if (const QString lost = строкиОборванного(file, path, offered); !lost.isEmpty())
            status += u' ' + lost;
        statusSink().showStatus(status);
    }
}

namespace {

// The copy of a torn plan, chosen over the question: opened in its place, and the status says
// which version is on screen.
void открытьКопию(СредаПлана& среда, const QString& path, const QString& copy, bool& force) {
    Открыть(среда, copy, force);
    if (среда.план().файл().MainSFile == copy)
        statusSink().showStatus(КопииПлана::у(среда).статусОткрытия(path, copy, КопииПлана::Ответ::Копия));
}

}  // namespace

}  // namespace ЧтениеПлана
