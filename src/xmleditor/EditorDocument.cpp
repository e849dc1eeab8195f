/*
 * Holds the state of the document being edited: its saved text, the bytes last known on disk, its
 * encoding, line ends, path and title. Opening is split into прочитать, which gathers a result,
 * and принять, which moves it into the members; the title is then worked out from the kind
 * recognised during the read. Saving runs through подготовитьЗапись, записать and завершитьЗапись
 * in that order, with questions asked only in the first and last. The members take on the new file
 * only after its bytes are written.
 */
#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

#include "xmleditor/EditorDocument.h"

#include "model/XmlOutput.h"
#include "platform/Prompter.h"
#include "xmleditor/EditorText.h"
#include "xmleditor/LineEnds.h"
#include "xmleditor/XmlRecognition.h"

ДокументРедактораXML::ДокументРедактораXML(const ОкноРедактораXML& окно)
    : m_сохраненный(окно.txt),
      m_папка(окно.sd),
      m_имяФайла(окно.sfl),
      m_папкаОткрытия(окно.sd),
      m_utf8(окно.sEncode),
      m_простойТекст(окно.sLog),
      m_sAct(окно.sAct) {}

// Empty without a file name, and the bare name when there is no folder.
QString ДокументРедактораXML::путь() const {
    if (m_имяФайла.isEmpty())
        return {};
    return m_папка.isEmpty() ? m_имяФайла : m_папка + u'/' + m_имяФайла;
}

bool ДокументРедактораXML::открыть(const QString& путь) { return принять(прочитать(путь)); }

// Fills only its own result and leaves the members alone; прочитан stays false when the path is no
// regular file or cannot be opened.
ДокументРедактораXML::Чтение ДокументРедактораXML::прочитать(const QString& путь,
                                                            const std::function<void(const Чтение&)>& сТекстом) {
    Чтение read;
    read.путь = путь;
    QFile file(путь);
    if (!QFileInfo(путь).isFile() || !file.open(QIODevice::ReadOnly))
        return read;
    read.байты = file.readAll();
    read.прочитан = true;
    // The kind from the bytes, on a thread of its own for a file of megabytes, while they are
    // decoded.
    const auto recognise = [&read] {
        pugi::xml_document document;
        read.xml = РаспознаваниеXML::Разобрать(document, read.байты);
        read.вид = read.xml ? РаспознаваниеXML::ВидДокумента(document) : qint16(РаспознаваниеXML::Прочий);
    };
    std::thread recognising;
    // Above 1 MiB (1048576 bytes) the recognition gets its thread; up to that size it is done
    // before the decoding starts.
    if (read.байты.size() > (1 << 20))
        recognising = std::thread(recognise);
    else
        recognise();
    // The bytes are only read from here on, by this thread and by the recognition alike.
    read.текст = ТекстРедактора::ПрочитатьБайты(read.байты);
    read.показ = ТекстРедактора::ПоказТекста(read.текст.txt);
    // The recognition writes the kind alone, the fields this reads are done.
    if (сТекстом)
        сТекстом(read);
    // The thread writes into read by reference, so it must end before the result is returned; a
    // std::thread destroyed while joinable would also terminate the program.
    if (recognising.joinable())
        recognising.join();
    return read;
}

bool ДокументРедактораXML::принять(const Чтение& чтение) {
    // A failed read leaves the document that was open untouched.
    if (!чтение.прочитан)
        return false;
    const ТекстРедактора::Прочитанный& read = чтение.текст;
    m_сохраненный = read.txt;
    m_байтыНаДиске = чтение.байты;
    // Both copies start equal, so the disk checks report nothing until the file differs from what
    // was read.
    m_сообщенныеБайты = чтение.байты;
    m_естьФайл = true;
    m_utf8 = read.sEncode;
    m_неПоОбъявлению = read.неПоОбъявлению;
    m_заменено = read.заменено;
    m_толькоAscii = read.толькоAscii;
    m_нули = read.нули;
    m_utf16 = read.utf16;
    m_utf32 = read.utf32;
    m_иная = read.иная;
    // Provisional values: распознатьВид sets both flags when обновитьЗаголовок next asks for the
    // kind.
    m_простойТекст = false;
    m_xml = false;
    // Kept for the next распознатьВид on this path, which then need not read the file again.
    m_видПрочитанного = std::make_pair(чтение.вид, чтение.xml);
    m_bom = чтение.показ.метка;
    m_переводСтроки = чтение.показ.переводСтроки;
    m_смешанныеКонцы = чтение.показ.смешанныеКонцы;
    const QFileInfo info(чтение.путь);
    m_папка = info.absolutePath();
    m_имяФайла = info.fileName();
    m_изменен = false;
    return true;
}

void ДокументРедактораXML::создать() {
    m_сохраненный.clear();
    m_байтыНаДиске.clear();
    m_сообщенныеБайты.clear();
    // Turns off both disk checks, as there is no file to compare with.
    m_естьФайл = false;
    // Returns to the folder the editor was opened with, not that of the last file.
    m_папка = m_папкаОткрытия;
    // Makes путь() empty until the document is saved under a name.
    m_имяФайла.clear();
    m_utf8 = true;  // a new document without a declaration is written in UTF-8
    m_неПоОбъявлению = false;
    m_заменено = false;
    m_толькоAscii = true;
    m_нули = false;
    m_utf16 = ТекстРедактора::Utf16::Нет;
    m_utf32 = ТекстРедактора::Utf32::Нет;
    m_иная.clear();
    m_изменен = false;
}

ТекстРедактора::КодировкаЗаписи ДокументРедактораXML::кодировкаЗаписи(const QString& текст) const {
    return ТекстРедактора::ВыбратьКодировкуЗаписи(текст, прочтение(текст));
}

namespace {

// XML by its text: its first character but blanks (and a byte-order mark) is "<". A file that
// did not parse when it was opened may have been mended since.
bool похожНаXml(const QString& текст) {
    for (const QChar c : текст) {
        if (c == QChar(0xFEFF) || c.isSpace())
            continue;
        // The first other character decides: blanks followed by "<" give true, a letter before "<"
        // gives false. Text with nothing but blanks gives false.
        return c == u'<';
    }
    return false;
}

}  // namespace

ТекстРедактора::Прочтение ДокументРедактораXML::прочтение(const QString& текст) const {
    // The third value says whether to treat the text as XML; it is false only when the file was
    // found to be plain text, did not parse, and the text does not start with "<" now.
    return {m_utf8, m_неПоОбъявлению, !m_простойТекст || m_xml || похожНаXml(текст), m_толькоAscii, m_utf16, m_иная,
            m_нули, m_utf32};
}

// Runs the three steps of a save one after another. A refusal or a declined question in the first
// step means that записать is not reached.
bool ДокументРедактораXML::сохранить(const QString& путь, const QString& текст, QString* error) {
    std::optional<Запись> запись = подготовитьЗапись(путь, текст, error);
    if (!запись)
        return false;
    // Has no result of its own: the outcome travels inside the Запись to the next step.
    записать(*запись);
    return завершитьЗапись(*запись, error);
}

ДокументРедактораXML::ОценкаЗаписи ДокументРедактораXML::оценитьЗапись(const QString& текст) const {
    // Describes the encoding the document was read in, only so that the refusal can name it.
    ТекстРедактора::КодировкаЗаписи read;
    read.utf8 = m_utf8;
    read.utf16 = m_utf16;
    read.utf32 = m_utf32;
    read.иная = m_иная;
    ОценкаЗаписи оценка;
    оценка.запрет = ТекстРедактора::ЗапретСохранения(текст, m_заменено, ТекстРедактора::ИмяКодировки(read));
    // The encoding is chosen only when saving is allowed, so запрет has to be looked at before
    // кодировка is used.
    if (оценка.запрет.isEmpty())
        оценка.кодировка = ТекстРедактора::ВыбратьКодировкуЗаписи(текст, прочтение(текст));
    return оценка;
}

std::optional<ДокументРедактораXML::Запись> ДокументРедактораXML::подготовитьЗапись(const QString& путь,
                                                                                  const QString& текст,
                                                                                  QString* error) const {
    // Judges the text here; a caller that already has a judgement uses the other overload and
    // saves the second pass.
    return подготовитьЗапись(путь, текст, оценитьЗапись(текст), error);
}

std::optional<ДокументРедактораXML::Запись> ДокументРедактораXML::подготовитьЗапись(const QString& путь,
                                                                                  const QString& текст,
                                                                                  const ОценкаЗаписи& оценка,
                                                                                  QString* error) const {
    if (!оценка.запрет.isEmpty()) {
        if (error)
            *error = оценка.запрет;
        return std::nullopt;
    }
    ТекстРедактора::КодировкаЗаписи encoding = оценка.кодировка;
    if (!encoding.вопрос.isEmpty()) {
        QList<NamedButton> buttons;
        // The captions come in the order of the answer constants, so the list's size before each
        // append is the index of the button being added; that index picks out the one that
        // rejects.
        for (const QString& caption : ТекстРедактора::КнопкиКодировкиЗаписи())
            buttons.append({caption, buttons.size() == ТекстРедактора::НеЗаписывать ? ButtonRole::Reject
                                                                                    : ButtonRole::Accept});
        // The preselected button is refusal when the encoding step asks for that, otherwise the
        // encoding it proposed.
        const int answer = prompter().choose(encoding.вопрос, buttons,
                                             encoding.неЗаписыватьПоУмолчанию ? ТекстРедактора::НеЗаписывать
                                             : encoding.utf8                  ? ТекстРедактора::ЗаписатьВUtf8
                                                                              : ТекстРедактора::ЗаписатьВWindows1251,
                                             ТекстРедактора::НеЗаписывать, MessageIcon::Question);
        // Any answer but the two encodings counts as declining; the error is cleared so that the
        // caller has no failure to show.
        if (answer != ТекстРедактора::ЗаписатьВUtf8 && answer != ТекстРедактора::ЗаписатьВWindows1251) {
            if (error)
                error->clear();
            return std::nullopt;
        }
        // Only this flag follows the answer; the other fields stay as the judgement set them.
        encoding.utf8 = answer == ТекстРедактора::ЗаписатьВUtf8;
    }
    // Carries the path, encoding and text, so the writing step needs nothing from the members.
    Запись запись;
    запись.путь = путь;
    запись.кодировка = encoding;
    запись.текст = текст;
    return запись;
}

// Works on the Запись alone, without members or questions. It ends in one of three ways: записано
// is set, ошибка holds a reason, or иначе names the encoding the bytes would be taken for and
// nothing is written.
void ДокументРедактораXML::записать(Запись& запись) {
    const ТекстРедактора::КодировкаЗаписи& encoding = запись.кодировка;
    // A declaration naming an encoding the text cannot be written in names the one chosen.
    if (encoding.исправитьОбъявление)
        запись.текст = ТекстРедактора::СОбъявлением(запись.текст, encoding.utf8 ? QStringLiteral("UTF-8")
                                                                                : QStringLiteral("windows-1251"));
    // A one-byte encoding has no byte-order mark: the text written, and read back, is without it.
    const bool oneByte = encoding.utf16 == ТекстРедактора::Utf16::Нет && encoding.utf32 == ТекстРедактора::Utf32::Нет &&
                         (!encoding.utf8 || !encoding.иная.isEmpty());
    if (oneByte && запись.текст.startsWith(QChar(0xFEFF)))
        запись.текст.remove(0, 1);
    QString fault;
    // Encoded after the declaration and the mark are settled, so that запись.текст and
    // запись.байты describe the same content.
    std::optional<QByteArray> bytes = ТекстРедактора::Байты(запись.текст, запись.кодировка, &fault);
    if (!bytes) {
        запись.ошибка = fault;
        return;
    }
    запись.байты = std::move(*bytes);
    // The file must read back as the text written, in the encoding its declaration names: when it
    // would not, the document asks what to do, and nothing is written here.
    запись.иначе = ТекстРедактора::ИначеПрочитается(запись.текст, запись.кодировка, запись.байты);
    // Leaves записано false and ошибка empty, the combination завершитьЗапись takes as a cue to
    // ask the user.
    if (!запись.иначе.isEmpty())
        return;
    if (!ТекстРедактора::ЗаписатьБайты(запись.путь, запись.байты, &fault)) {
        запись.ошибка = fault;
        return;
    }
    запись.записано = true;
    const QString& text = запись.текст;
    // The byte-order mark is let through, so ASCII text that starts with one still counts as
    // ASCII.
    запись.толькоAscii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80 || c.unicode() == 0xFEFF; });
    запись.нули = text.contains(QChar(0));
    // The caption recognises the file written from these bytes rather than reading it again.
    pugi::xml_document document;
    const bool xml = РаспознаваниеXML::Разобрать(document, запись.байты);
    запись.вид = std::make_pair(xml ? РаспознаваниеXML::ВидДокумента(document) : qint16(РаспознаваниеXML::Прочий), xml);
}

// Ends the save on the side that may ask questions and change members. On false the members keep
// their earlier values, and an empty error means that the user declined.
bool ДокументРедактораXML::завершитьЗапись(Запись& запись, QString* error) {
    QString fault = запись.ошибка;
    // Neither written nor failed: the bytes were held back because they would read differently.
    if (!запись.записано && fault.isEmpty()) {
        // Bytes that would read back otherwise: one-byte text is offered in UTF-8 instead.
        if (!переписатьДляЧтения(запись.текст, запись.кодировка, запись.байты, &fault)) {
            if (error)
                *error = fault;
            return false;
        }
        // The second attempt, with text, encoding and bytes possibly replaced by the call above.
        // If it fails, the reason is in fault and the next check returns it.
        if (ТекстРедактора::ЗаписатьБайты(запись.путь, запись.байты, &fault)) {
            запись.записано = true;
            const QString& text = запись.текст;
            запись.толькоAscii = std::all_of(text.begin(), text.end(),
                                             [](QChar c) { return c.unicode() < 0x80 || c.unicode() == 0xFEFF; });
            запись.нули = text.contains(QChar(0));
        }
    }
    if (!запись.записано) {
        if (error)
            *error = fault;
        return false;
    }
    const QString& text = запись.текст;
    const ТекстРедактора::КодировкаЗаписи& encoding = запись.кодировка;
    // Records the program's own write, so the disk checks do not take it for a change from
    // outside.
    запомнитьБайты(запись.байты);
    m_естьФайл = true;
    m_видПрочитанного = запись.вид;
    // The file now holds the text in that encoding: it is read so from now on.
    const std::optional<bool> declared =
        ТекстРедактора::Utf8ПоИмени(ТекстРедактора::ОбъявленнаяКодировкаТекста(text));
    m_utf8 = encoding.utf8;
    m_utf16 = encoding.utf16;
    m_utf32 = encoding.utf32;
    m_иная = encoding.иная;
    // Set only outside UTF-16, UTF-32 and the other named encodings, and only when the declared
    // name is recognised: declared false with the text written in UTF-8 gives true, and a name
    // that yields no value gives false.
    m_неПоОбъявлению = m_utf16 == ТекстРедактора::Utf16::Нет && m_utf32 == ТекстРедактора::Utf32::Нет &&
                       m_иная.isEmpty() && declared && *declared != encoding.utf8;
    m_толькоAscii = запись.толькоAscii;
    // Zero characters are remembered only for text written in neither UTF-16 nor UTF-32.
    m_нули = запись.нули && m_utf16 == ТекстРедактора::Utf16::Нет && m_utf32 == ТекстРедактора::Utf32::Нет;
    m_сохраненный = text;
    const QFileInfo info(запись.путь);
    m_папка = info.absolutePath();
    m_имяФайла = info.fileName();
    m_изменен = false;
    return true;
}

// The text, encoding and bytes are replaced only when the user accepts UTF-8; on every other way
// out they stay as passed.
bool ДокументРедактораXML::переписатьДляЧтения(QString& текст, ТекстРедактора::КодировкаЗаписи& кодировка,
                                              QByteArray& байты, QString* error) const {
    const QString otherwise = ТекстРедактора::ИначеПрочитается(текст, кодировка, байты);
    if (otherwise.isEmpty())
        return true;
    const QString written = ТекстРедактора::ИмяКодировки(кодировка);
    // One-byte text that would be read otherwise is offered in UTF-8, which reads back as
    // written, with the declaration naming it.
    if (кодировка.utf16 == ТекстРедактора::Utf16::Нет && кодировка.utf32 == ТекстРедактора::Utf32::Нет &&
        (!кодировка.utf8 || !кодировка.иная.isEmpty())) {
        ТекстРедактора::КодировкаЗаписи utf8;
        const QByteArray declared = ТекстРедактора::ОбъявленнаяКодировкаТекста(текст);
        // A declaration is rewritten unless it already means UTF-8, an unrecognised name included,
        // since an empty optional also differs from true. Text that declares nothing is left
        // without a declaration.
        const bool mend = !declared.isEmpty() && ТекстРедактора::Utf8ПоИмени(declared) != true;
        const QString text = mend ? ТекстРедактора::СОбъявлением(текст, QStringLiteral("UTF-8")) : текст;
        const std::optional<QByteArray> bytes = ТекстРедактора::Байты(text, utf8);
        // UTF-8 is offered only if it passes the same read-back test; otherwise control falls
        // through to the refusal at the end.
        if (bytes && ТекстРедактора::ИначеПрочитается(text, utf8, *bytes).isEmpty()) {
            const QString question =
                QStringLiteral("Записанный в кодировке %1, файл при следующем открытии прочитался бы иначе: его байты "
                               "были бы приняты за текст в кодировке %2. Записать файл в UTF-8%3?")
                    .arg(written, otherwise,
                         mend ? QStringLiteral(" (объявление XML будет исправлено: оно назовет UTF-8)") : QString());
            const QList<NamedButton> buttons{{ТекстРедактора::КнопкиКодировкиЗаписи().value(ТекстРедактора::ЗаписатьВUtf8),
                                              ButtonRole::Accept},
                                             {ТекстРедактора::КнопкиКодировкиЗаписи().value(ТекстРедактора::НеЗаписывать),
                                              ButtonRole::Reject}};
            // Button 0 writes and button 1 declines; anything but 0 clears the error and stops the
            // save.
            if (prompter().choose(question, buttons, 0, 1, MessageIcon::Question) != 0) {
                if (error)
                    error->clear();
                return false;
            }
            // All three change together, because the caller writes the bytes and then stores the
            // text and encoding as the document's state.
            текст = text;
            кодировка = utf8;
            байты = *bytes;
            return true;
        }
    }
    // UTF-32 without a mark is known by its first character, "<" after blanks alone.
    const QString mend = кодировка.utf32 != ТекстРедактора::Utf32::Нет
                             ? QStringLiteral("Файл в кодировке UTF-32 без метки порядка байтов должен начинаться "
                                              "со знака \"<\" (перед ним допустимы только пробелы и переводы строк).")
                             : QStringLiteral("Удалите из текста нулевые знаки.");
    if (error)
        *error = QStringLiteral("Файл не сохранен: записанный в кодировке %1, он при следующем открытии прочитался бы "
                                "иначе, как текст в кодировке %2. %3")
                     .arg(written, otherwise, mend);
    return false;
}

// Returns true only on the step from unchanged to changed. Once the flag is set, the comparison
// with the saved text is skipped.
bool ДокументРедактораXML::отметитьИзменение(const QString& текст) {
    if (m_изменен || !ТекстРедактора::ТекстИзменен(текст, m_сохраненный))
        return false;
    m_изменен = true;
    return true;
}

void ДокументРедактораXML::обновитьЗаголовок() {
    // Plain text gets the bare path and is not recognised again here; принять clears the flag when
    // another file is read.
    if (m_простойТекст) {
        m_заголовок = путь();
        return;
    }
    m_заголовок = ТекстРедактора::ПрефиксЗаголовка(распознатьВид(путь())) + путь();
}

qint16 ДокументРедактораXML::распознатьВид(const QString& путь) {
    // The file just read is known by its bytes already.
    if (m_видПрочитанного && путь == this->путь()) {
        // Copied before the reset, which makes the stored kind good for one call; the next one
        // goes to the file.
        const auto [kind, xml] = *m_видПрочитанного;
        m_видПрочитанного.reset();
        m_простойТекст = kind == РаспознаваниеXML::Прочий;
        m_xml = !m_простойТекст || xml;
        return kind;
    }
    const qint16 kind = РаспознаваниеXML::ПроверитьВидXML(путь);
    m_простойТекст = kind == РаспознаваниеXML::Прочий;
    // The file is parsed for this only when its kind is Прочий, because a known kind already
    // settles that it is XML.
    m_xml = !m_простойТекст || РаспознаваниеXML::РазбираетсяКакXML(путь);
    return kind;
}

QString ДокументРедактораXML::заголовок() const {
    // The star is added on reading, so marking a change does not need the title rebuilt.
    return m_изменен ? m_заголовок + QStringLiteral(" *") : m_заголовок;
}

QString ДокументРедактораXML::текстДляПоказа(const QString& текст) { return принятьПоказ(ТекстРедактора::ПоказТекста(текст)); }

// Remembers what the shown text no longer carries, the mark and the line ends, for текстФайла to
// put back. This has to happen before the shown text is turned back into file text.
QString ДокументРедактораXML::принятьПоказ(ТекстРедактора::Показ показ) {
    m_bom = показ.метка;
    m_переводСтроки = std::move(показ.переводСтроки);
    m_смешанныеКонцы = показ.смешанныеКонцы;
    return std::move(показ.текст);
}

QString ДокументРедактораXML::текстФайла(const QString& показанный) const {
    // Lines ending in CR LF and in LF alone keep each its own end.
    if (m_смешанныеКонцы) {
        // The shown text has no mark, so it is taken off the saved text too before the two are
        // matched line by line.
        const QStringView file = m_bom && m_сохраненный.startsWith(QChar(0xFEFF)) ? QStringView(m_сохраненный).sliced(1)
                                                                                  : QStringView(m_сохраненный);
        QString text = ТекстРедактора::СКонцамиСтрок(показанный, file);
        if (m_bom)
            text.prepend(QChar(0xFEFF));
        return text;
    }
    // With uniform line ends the one remembered ending is applied throughout, without looking at
    // the saved text.
    QString text = ТекстРедактора::СПереводомСтрок(показанный, m_переводСтроки);
    if (m_bom)
        text.prepend(QChar(0xFEFF));
    return text;
}

void ДокументРедактораXML::запомнитьБайты(const QByteArray& байты) {
    m_байтыНаДиске = байты;
    m_сообщенныеБайты = байты;
}

std::optional<QByteArray> ДокументРедактораXML::байтыНаДиске() const {
    QFile file(путь());
    // No value means no path or an unreadable file, which differs from an empty file's empty
    // bytes.
    if (путь().isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool ДокументРедактораXML::измененНаДиске() const {
    if (!m_естьФайл)
        return false;
    const std::optional<QByteArray> now = байтыНаДиске();
    // A file that is gone or cannot be read does not count as changed.
    return now && *now != m_байтыНаДиске;
}

// Reports each new outside content once. With A on disk at opening, a change to B gives true,
// asking again gives false, and a return to A gives false because it equals the document's own
// bytes; a later change to C gives true.
bool ДокументРедактораXML::новоеИзменениеНаДиске() {
    if (!m_естьФайл)
        return false;
    const std::optional<QByteArray> now = байтыНаДиске();
    if (!now || *now == m_сообщенныеБайты)
        return false;
    // Stored before the answer is formed, so a return to the document's own bytes is remembered
    // too and a second change to B would be reported again.
    m_сообщенныеБайты = *now;
    return *now != m_байтыНаДиске;
}
