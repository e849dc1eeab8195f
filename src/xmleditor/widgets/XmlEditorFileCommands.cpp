#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "xmleditor/widgets/XmlEditorWindow.h"

#include "platform/FileChooser.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "xmleditor/LineEnds.h"
#include "xmleditor/widgets/TextLoading.h"
#include "xmleditor/widgets/TextTaking.h"

// The editor's file commands: opening (a large file read and its document filled on a thread of
// their own), a new document, saving (over a file another program changed only after a question),
// the save prompt and the window's close.

namespace {

// A file larger than this is read, and its document filled, on a thread of their own; a text
// longer than this is encoded and written off the window's thread.
constexpr qint64 kБольшойФайл = 1 << 20;
// A slice of the taking of a large text from the text box takes about this long.
constexpr qint64 kЧастьВзятия = 10;

const QString kFilter = QStringLiteral("Файлы XML (*.xml);;Текстовые файлы (*.txt);;Все файлы (*)");

// How many characters two texts share at their start, and then at their end.
std::pair<qsizetype, qsizetype> общиеКрая(QStringView a, QStringView b) {
    const qsizetype most = std::min(a.size(), b.size());
    const qsizetype from = std::mismatch(a.begin(), a.begin() + most, b.begin()).first - a.begin();
    const qsizetype tail = std::mismatch(a.rbegin(), a.rbegin() + (most - from), b.rbegin()).first - a.rbegin();
    return {from, tail};
}

}  // namespace

bool XmlEditorWindow::ОткрытьФайл(const QString& sFile) {
    const QString name = QFileInfo(sFile).fileName();
    if (m_загрузка || m_вФоне) {
        статус((m_вставка ? QStringLiteral("Файл \"%1\" не открыт: идет вставка текста.")
                          : QStringLiteral("Файл \"%1\" не открыт: идет открытие другого файла."))
                   .arg(name));
        return false;
    }
    // A large file is read, and the text box's document filled, on a thread of their own (the
    // filling begins as soon as the text is decoded, beside the recognition of the file's kind):
    // the window goes on working, shows how far it got and offers «Отмена», which leaves the
    // document shown. The document comes to the window's thread finished and is laid out here.
    const bool large = QFileInfo(sFile).size() > kБольшойФайл;
    std::optional<загрузка_текста::Ход> progress;
    if (large)
        progress = начатьЗагрузку(name);
    auto read = std::make_shared<ДокументРедактораXML::Чтение>();
    std::unique_ptr<QTextDocument> filled;
    if (!large) {
        *read = ДокументРедактораXML::прочитать(sFile);
        if (read->прочитан)
            filled = загрузка_текста::наполнить(read->показ.текст);
    } else {
        const auto handover = std::make_shared<загрузка_текста::ПередачаДокумента>(thread());
        const auto work = [read, sFile, handover](загрузка_текста::Связь& связь) {
            *read = ДокументРедактораXML::прочитать(sFile, [&](const ДокументРедактораXML::Чтение& text) {
                if (text.прочитан && !связь.стоп)
                    handover->отдать(загрузка_текста::наполнить(text.показ.текст, &связь));
            });
        };
        if (!загрузка_текста::выполнитьВФоне(work, *progress)) {
            handover->отказаться();
            return закончитьЗагрузку(false);
        }
        filled = handover->взять();
    }
    if (!read->прочитан || !filled) {
        if (large)
            закончитьЗагрузку(true);
        статус(QStringLiteral("Файл \"%1\" не прочитан.").arg(name));
        return false;
    }
    QTextDocument* document = загрузка_текста::разметить(std::move(filled), *m_text->document(), this);
    m_документ.принять(*read);
    запомнитьПоказанный(read->показ.текст);
    заменитьДокумент(document);
    if (large)
        закончитьЗагрузку(true);
    показатьРежим();
    m_problems->clear();
    m_problems->setVisible(false);
    Заголовок();
    статус(QStringLiteral("Файл успешно открыт."));
    return true;
}

std::optional<загрузка_текста::Ход> XmlEditorWindow::начатьЗагрузку(const QString& name) {
    m_загрузка = true;
    m_отменаЗагрузки = false;
    m_toolbar->setEnabled(false);
    m_text->setEnabled(false);
    статус(QStringLiteral("Идет открытие файла \"%1\"...").arg(name));
    m_progress->setRange(0, 0);
    m_progress->setVisible(true);
    m_cancel->setVisible(true);
    m_cancel->setFocus();
    загрузка_текста::Ход progress;
    progress.процент = [this](int percent) {
        if (m_progress->maximum() == 0)
            m_progress->setRange(0, 100);
        m_progress->setValue(percent);
    };
    progress.отменено = [this] { return m_отменаЗагрузки; };
    return progress;
}

bool XmlEditorWindow::закончитьЗагрузку(bool открыт) {
    m_загрузка = false;
    m_progress->setVisible(false);
    m_cancel->setVisible(false);
    m_toolbar->setEnabled(true);
    m_text->setEnabled(true);
    m_text->setFocus();
    if (!открыт)
        статус(QStringLiteral("Открытие файла отменено."));
    // The window was closed while the file was read: it closes now.
    if (m_закрытьПослеЗагрузки) {
        m_закрытьПослеЗагрузки = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
    return открыт;
}

void XmlEditorWindow::отменитьЗагрузку() {
    if (m_загрузка)
        m_отменаЗагрузки = true;
}

// The text box takes the document laid out; the one it showed goes, with its colouring.
void XmlEditorWindow::заменитьДокумент(QTextDocument* document) {
    // The text box's own first document goes with the change; the ones laid out here are the window's.
    const QPointer<QTextDocument> previous = m_text->document();
    m_filling = true;
    m_text->setDocument(document);
    m_text->documentReplaced();
    connect(document, &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) { отметитьИзменение(position, removed, added); });
    m_блоков = document->blockCount();
    m_блокиДокумента = document;
    m_filling = false;
    if (previous && previous->parent() == this)
        delete previous;
    m_text->moveCursor(QTextCursor::Start);
}

bool XmlEditorWindow::большойТекст() const { return m_text->document()->characterCount() > kБольшойФайл; }

void XmlEditorWindow::начатьРаботу(const QString& что) {
    m_вФоне = true;
    m_toolbar->setEnabled(false);
    m_text->setReadOnly(true);
    m_статусДоРаботы = statusText();
    статус(что);
    m_progress->setRange(0, 0);
    m_progress->setVisible(true);
}

void XmlEditorWindow::закончитьРаботу() {
    m_progress->setVisible(false);
    статус(m_статусДоРаботы);
    m_toolbar->setEnabled(true);
    m_text->setReadOnly(false);
    m_вФоне = false;
    // What was typed meanwhile goes into the text now, after what the command shows.
    if (!m_ждущиеКлавиши.empty())
        QTimer::singleShot(0, this, [this] { ввестиЖдущиеКлавиши(); });
    // The window was closed meanwhile: it closes now (asking, as ever, when its text is unsaved).
    if (m_закрытьПослеРаботы) {
        m_закрытьПослеРаботы = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

bool XmlEditorWindow::задержатьВвод(QObject* watched, QEvent* event) {
    // A click would move the caret before the keys typed ahead of it go in.
    if (watched == m_text->viewport())
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
               event->type() == QEvent::MouseButtonRelease;
    if (watched != m_text)
        return false;
    const auto wait = [this, event] { m_ждущиеКлавиши.emplace_back(event->clone()); };
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Escape closes the window after the work; a second save is refused, saying why.
        if (key->key() == Qt::Key_Escape ||
            (key->key() == Qt::Key_S && (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) ==
                                            Qt::ControlModifier))
            return false;
        if (!m_ждущиеНажатия.contains(key->key()))
            m_ждущиеНажатия.append(key->key());
        wait();
        return true;
    }
    case QEvent::KeyRelease:
        // The release of a key pressed before the work (the Ctrl+S that began it) has nothing to wait for.
        if (m_ждущиеНажатия.contains(static_cast<const QKeyEvent*>(event)->key()))
            wait();
        return true;
    case QEvent::InputMethod:
        wait();
        return true;
    default:
        return false;
    }
}

void XmlEditorWindow::ввестиЖдущиеКлавиши() {
    const std::vector<std::unique_ptr<QEvent>> events = std::move(m_ждущиеКлавиши);
    m_ждущиеКлавиши.clear();
    m_ждущиеНажатия.clear();
    const QPointer<XmlTextBox> box = m_text;
    for (const std::unique_ptr<QEvent>& event : events) {
        if (!box)
            return;
        QCoreApplication::sendEvent(box, event.get());
    }
}

QString XmlEditorWindow::взятьТекст() {
    if (!m_вФоне)
        return m_text->текст();
    // The text box is read-only and the keys wait: the document stays as it is; should it change
    // all the same, its text is taken again.
    for (;;) {
        // The buffer made off the window's thread, its memory made ready there.
        QString buffer;
        выполнить([&buffer, length = ВзятиеТекста::длинаБуфера(*m_text->document())] {
            buffer = QString(length, u' ');
        });
        ВзятиеТекста taking(*m_text->document(), std::move(buffer));
        while (!taking.взятьЧасть(kЧастьВзятия))
            QCoreApplication::processEvents();
        if (!taking.документИзменен())
            return std::move(taking).текст();
    }
}

void XmlEditorWindow::выполнить(const std::function<void()>& работа) {
    if (m_вФоне)
        загрузка_текста::выполнитьВФоне(работа, {});
    else
        работа();
}

// Escape, and the close box through QDialog's close event: a window holding unsaved text asks
// first (QDialog::reject hides the window without a close event of its own).
void XmlEditorWindow::reject() {
    // Escape while a file is being opened stops the opening, not the window; a save goes on.
    if (m_загрузка) {
        отменитьЗагрузку();
        return;
    }
    // Escape while a file is being saved: the window closes once the save is done.
    if (m_вФоне) {
        m_закрытьПослеРаботы = true;
        return;
    }
    if (!можноЗаменить())
        return;
    QDialog::reject();
}

void XmlEditorWindow::Создать() {
    if (!можноЗаменить())
        return;
    m_документ.создать();
    установитьТекст(QString());
    m_problems->clear();
    m_problems->setVisible(false);
    Заголовок();
    показатьСтроку();
}

void XmlEditorWindow::Открыть() {
    if (!можноЗаменить())
        return;
    const QString folder = !m_документ.папка().isEmpty()          ? m_документ.папка()
                           : !m_документ.папкаОткрытия().isEmpty() ? m_документ.папкаОткрытия()
                                                                   : Paths::dataRoot();
    if (const std::optional<QString> file = fileChooser().openFile(QStringLiteral("Открыть"), folder, kFilter))
        ОткрытьФайл(*file);
}

bool XmlEditorWindow::СохранитьФайл(const QString& s) {
    if (m_загрузка || m_вФоне) {
        статус(m_вставка ? QStringLiteral("Файл не сохранен: идет вставка текста.")
                         : QStringLiteral("Файл не сохранен: редактор занят открытием или сохранением файла."));
        return false;
    }
    if (s.isEmpty())
        return сохранитьКак();
    // A large text is taken from the text box a slice at a time; it is compared with the file on
    // the disk, given the file's line ends, encoded and written off the window's thread; the
    // window's thread asks the questions alone.
    if (большойТекст())
        начатьРаботу(QStringLiteral("Идет сохранение файла \"%1\"...").arg(QFileInfo(s).fileName()));
    const auto finish = qScopeGuard([this] {
        if (m_вФоне)
            закончитьРаботу();
    });
    const QString shown = взятьТекст();
    const bool own = s == путь();
    bool changed = false;
    QString text;
    ДокументРедактораXML::ОценкаЗаписи оценка;
    выполнить([&] {
        if (own)
            changed = m_документ.измененНаДиске();
        text = m_документ.текстФайла(shown);
        оценка = m_документ.оценитьЗапись(text);
    });
    if (own && !можноЗаписатьПоверх(changed))
        return false;
    QString error;
    std::optional<ДокументРедактораXML::Запись> запись = m_документ.подготовитьЗапись(s, text, оценка, &error);
    if (запись)
        выполнить([&запись] { ДокументРедактораXML::записать(*запись); });
    if (!запись || !m_документ.завершитьЗапись(*запись, &error)) {
        if (m_вФоне)
            закончитьРаботу();
        if (error.isEmpty()) {  // the user kept the file as it was
            статус(QStringLiteral("Файл не сохранен."));
            return false;
        }
        статус(QStringLiteral("Возникла ошибка при сохранении файла."));
        prompter().message(error, MessageButtons::Ok, MessageIcon::Critical);
        return false;
    }
    // The save may have made the declaration name the encoding chosen, or left out a byte-order
    // mark: the text written in the form the box shows, and where it differs from the text shown.
    std::optional<ТекстРедактора::Показ> written;
    qsizetype from = 0, tail = 0;
    выполнить([&] {
        if (m_документ.сохраненныйТекст() == text)
            return;
        written = ТекстРедактора::ПоказТекста(m_документ.сохраненныйТекст());
        std::tie(from, tail) = общиеКрая(shown, written->текст);
    });
    if (m_вФоне)
        закончитьРаботу();
    if (written)
        показатьЗаписанный(shown, std::move(*written), from, tail);
    else
        запомнитьПоказанный(shown);
    Заголовок();
    статус(QStringLiteral("Файл сохранен."));
    return true;
}

void XmlEditorWindow::показатьЗаписанный(const QString& shown, ТекстРедактора::Показ written, qsizetype from,
                                        qsizetype tail) {
    const QString text = m_документ.принятьПоказ(std::move(written));
    const QStringView gone = QStringView(shown).sliced(from, shown.size() - tail - from);
    const QStringView put = QStringView(text).sliced(from, text.size() - tail - from);
    if (gone.contains(u'\n') || put.contains(u'\n')) {
        // Lines come or go: the box takes the whole text again, the caret where it was.
        const int caret = m_text->textCursor().position();
        установитьТекст(m_документ.сохраненныйТекст());
        QTextCursor cursor = m_text->textCursor();
        cursor.setPosition(std::min(caret, m_text->document()->characterCount() - 1));
        m_text->setTextCursor(cursor);
        return;
    }
    // Only the characters that differ change, in one edit (one step of the undo, as any edit):
    // the caret and the view stay by the text they stood at.
    if (!gone.isEmpty() || !put.isEmpty()) {
        QTextCursor cursor(m_text->document());
        cursor.setPosition(m_text->позицияВДокументе(from));
        cursor.setPosition(m_text->позицияВДокументе(from + gone.size()), QTextCursor::KeepAnchor);
        const QScopedValueRollback filling(m_filling, true);
        cursor.beginEditBlock();
        cursor.insertText(put.toString());
        cursor.endEditBlock();
    }
    запомнитьПоказанный(text);
}

bool XmlEditorWindow::можноЗаписатьПоверх(bool измененНаДиске) {
    if (!измененНаДиске)
        return true;
    const QString name = QFileInfo(путь()).fileName();
    const QScopedValueRollback asking(m_вопросОДиске, true);
    const int answer = prompter().choose(
        QStringLiteral("Файл \"%1\" изменен на диске после того, как редактор его открыл или последний раз сохранил: "
                       "его записала другая программа. Перезаписать файл текстом редактора (изменения, сделанные в "
                       "файле другой программой, пропадут), открыть файл с диска заново (пропадут изменения, "
                       "сделанные в редакторе) или не сохранять?")
            .arg(name),
        {{QStringLiteral("Перезаписать"), ButtonRole::Destructive},
         {QStringLiteral("Открыть с диска"), ButtonRole::Accept},
         {QStringLiteral("Отмена"), ButtonRole::Reject}},
        2, 2, MessageIcon::Warning);
    if (answer == 0)
        return true;
    if (answer == 1) {
        // The file read again replaces the editor's text, the keys typed during the save with it.
        if (m_вФоне) {
            m_ждущиеКлавиши.clear();
            m_ждущиеНажатия.clear();
            закончитьРаботу();
        }
        открытьСДиска();
    } else
        статус(QStringLiteral("Файл не сохранен."));
    return false;
}

void XmlEditorWindow::открытьСДиска() {
    if (ОткрытьФайл(путь()))
        статус(QStringLiteral("Файл открыт заново с диска."));
}

void XmlEditorWindow::проверитьДиск() {
    if (m_вопросОДиске || m_загрузка || m_вФоне || !isActiveWindow() || !m_документ.новоеИзменениеНаДиске())
        return;
    const QScopedValueRollback asking(m_вопросОДиске, true);
    статус(QStringLiteral("Файл изменен на диске другой программой."));
    const QString name = QFileInfo(путь()).fileName();
    const bool changed = изменен();
    const int answer = prompter().choose(
        QStringLiteral("Файл \"%1\" изменен на диске другой программой. Открыть его заново с диска%2? Если оставить "
                       "текст редактора, команда \"Сохранить\" спросит, перезаписать ли файл.")
            .arg(name, changed ? QStringLiteral(" (изменения, сделанные в редакторе, пропадут)") : QString()),
        {{QStringLiteral("Открыть с диска"), ButtonRole::Accept},
         {QStringLiteral("Оставить текст редактора"), ButtonRole::Reject}},
        changed ? 1 : 0, 1, MessageIcon::Warning);
    if (answer == 0)
        открытьСДиска();
}

void XmlEditorWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Back in the editor: the file may have been written meanwhile (the plan exported again).
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] { проверитьДиск(); });
}

bool XmlEditorWindow::сохранитьКак() {
    const QString suggested = путь().isEmpty() ? (папка().isEmpty() ? Paths::dataRoot() : папка()) + QStringLiteral("/")
                                               : путь();
    const std::optional<QString> file = fileChooser().saveFile(QStringLiteral("Сохранить как"), suggested, kFilter);
    return file && !file->isEmpty() && СохранитьФайл(*file);
}

int XmlEditorWindow::ЗапроситьСохранение(bool& saved) {
    saved = false;
    статус(QStringLiteral("Файл не сохранен!"));
    const Answer answer = prompter().message(m_документ.простойТекст() ? QStringLiteral("Протокол ошибок не был сохранен. Сохранить?")
                                                    : QStringLiteral("Электронный документ не был сохранен. Сохранить?"),
                                             MessageButtons::YesNoCancel, MessageIcon::Warning);
    статус(QStringLiteral("Готово."));
    if (answer == Answer::Yes) {
        if (СохранитьФайл(путь())) {
            saved = true;
            Заголовок();
            статус(QStringLiteral("Готово."));
        } else {
            статус(QStringLiteral("Возникла ошибка при сохранении файла."));
        }
    }
    return int(answer);
}

bool XmlEditorWindow::можноЗаменить() {
    if (!изменен())
        return true;
    bool saved = false;
    const Answer answer = Answer(ЗапроситьСохранение(saved));
    if (answer == Answer::Yes && saved) {
        // Keys typed during the save go into the text first: a text they changed is not left.
        ввестиЖдущиеКлавиши();
        return !изменен();
    }
    return answer == Answer::No;
}

void XmlEditorWindow::closeEvent(QCloseEvent* event) {
    // Closed while a file is being opened: the opening stops, and the window closes after it.
    if (m_загрузка) {
        m_закрытьПослеЗагрузки = true;
        отменитьЗагрузку();
        event->ignore();
        return;
    }
    // Closed while a file is being saved: the save ends first (a save is never left half done).
    if (m_вФоне) {
        m_закрытьПослеРаботы = true;
        event->ignore();
        return;
    }
    // QDialog's close event rejects the window, which asks about unsaved text (reject above);
    // a window still shown after it stays open.
    QDialog::closeEvent(event);
}
