/*
 * Runs the modal form for mailing technical support. The constructor fills the fields from the
 * settings and puts a freshly made archive into the first attachment row; form() later gathers
 * fields and row paths into a single value. send() has that value checked, passes the resulting
 * mail to a background send and waits for its answer in a nested event loop. m_sending ties these
 * parts together: while it is set, send() refuses to start again and done() refuses to close. The
 * archive path stays in m_archive until closing, whatever the rows show by then.
 */
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "supportmail/widgets/SupportMailWindow.h"

#include "app/Globals.h"
#include "platform/FileChooser.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/SmtpSender.h"
#include "platform/StatusSink.h"
#include "supportmail/MailArchive.h"
#include "supportmail/SupportMail.h"
#include "supportmail/SupportMailSend.h"
#include "supportmail/widgets/MailSettingsDialog.h"

namespace П = ПисьмоВПоддержку;

namespace {

const QString kUser = QStringLiteral("User");

}  // namespace

SupportMailWindow::SupportMailWindow(QWidget* parent, const QString& файлПлана, const QStringList& файлыXML)
    : QDialog(parent) {
    setWindowTitle(П::Заголовок);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) & ~Qt::WindowMinMaxButtonsHint);
    if (parent)
        setWindowIcon(parent->window()->windowIcon());

    auto* frame = new QGroupBox(QStringLiteral("Заполните форму обращения"), this);
    auto* grid = new QGridLayout(frame);
    m_subject = new QLineEdit(frame);
    m_name = new QLineEdit(frame);
    m_address = new QLineEdit(frame);
    m_login = new QLineEdit(frame);
    m_message = new QPlainTextEdit(frame);
    // A plain text edit would otherwise take Tab as a character and hold the keyboard focus.
    m_message->setTabChangesFocus(true);
    // The position here is the field's number: it picks the label and the grid row, and field()
    // and form() list the fields in the same order. A change of order has to be made in all three
    // places.
    QWidget* fields[] = {m_subject, m_name, m_address, m_login, m_message};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(П::ПодписьПоля(i), frame);
        label->setBuddy(fields[i]);
        grid->addWidget(label, i, 0, i == П::Текст ? Qt::AlignTop : Qt::AlignVCenter);
        grid->addWidget(fields[i], i, 1, 1, 3);
        // The filter sees Enter before the field does, which is what lets eventFilter() turn it
        // into a step to the next field or into a send.
        fields[i]->installEventFilter(this);
    }
    // The five fields take grid rows 0 to 4, so this heading stands in row 5 and the attachments
    // in rows 6 to 8.
    grid->addWidget(new QLabel(QStringLiteral("Файлы вложения"), frame), 5, 0, 1, 4);
    for (int row = 0; row < 3; ++row) {
        m_rows[row] = new QLineEdit(frame);
        // The box shows a bare file name while the path is kept apart from it, so typing here
        // would make the two disagree.
        m_rows[row]->setReadOnly(true);
        m_choose[row] = new QPushButton(QStringLiteral("..."), frame);
        m_choose[row]->setFixedWidth(32);
        m_choose[row]->setToolTip(QStringLiteral("Выбрать файл"));
        m_clear[row] = new QPushButton(frame);
        m_clear[row]->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
        m_clear[row]->setToolTip(QStringLiteral("Очистить поле"));
        m_clear[row]->setFixedWidth(32);
        grid->addWidget(m_rows[row], 6 + row, 0, 1, 2);
        grid->addWidget(m_choose[row], 6 + row, 2);
        grid->addWidget(m_clear[row], 6 + row, 3);
        // The row number is captured by value, because the loop variable is gone by the time a
        // button is clicked.
        connect(m_choose[row], &QPushButton::clicked, this, [this, row] { chooseFile(row); });
        connect(m_clear[row], &QPushButton::clicked, this, [this, row] { clearRow(row); });
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(П::Текст, 1);

    m_settings = new QPushButton(QStringLiteral("Настройки почты..."), this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one of these, OK included.
    for (QPushButton* b : {m_settings, m_ok, m_cancel})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_settings);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] { send(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_settings, &QPushButton::clicked, this, [this] { openSettings(); });

    // Form_Load: the remembered entries, the archive, the subject.
    m_name->setText(SettingsStore::value(kUser, QStringLiteral("frmMAILFIO")));
    m_address->setText(SettingsStore::value(kUser, QStringLiteral("frmMAILEmail")));
    m_login->setText(SettingsStore::value(kUser, QStringLiteral("frmMAILLogin")));
    // The login falls back to the one in the general settings only when this form has remembered
    // none.
    if (m_login->text().isEmpty())
        m_login->setText(SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("МПЛогин")));
    QString error;
    // There are three outcomes: a path fills the first row, an error text goes to the status line,
    // and neither of them leaves the row empty without a word. The form opens in each case.
    m_archive = АрхивПисьма::Создать(файлПлана, файлыXML, &error);
    if (!m_archive.isEmpty())
        setRow(0, m_archive);
    else if (!error.isEmpty())
        statusSink().showStatus(QStringLiteral("Архив плана не создан: ") + error);
    m_subject->setText(НазваниеПрограммы + u' ' + ТекстВерсииПрограммы());
    resize(640, 560);
}

SupportMailWindow::~SupportMailWindow() = default;

// The path is read from the dynamic property that setRow() writes, since the visible text is only
// the file name. A row never set gives an empty string.
QString SupportMailWindow::rowPath(int row) const { return m_rows[row]->property("path").toString(); }

// Text, property and tooltip change together here, so that the name shown always belongs to the
// path sent. An empty path clears all three.
void SupportMailWindow::setRow(int row, const QString& path) {
    m_rows[row]->setText(path.isEmpty() ? QString() : QFileInfo(path).fileName());
    m_rows[row]->setProperty("path", path);
    m_rows[row]->setToolTip(path);
}

void SupportMailWindow::chooseFile(int row) {
    const QString folder = SettingsStore::value(kUser, QStringLiteral("frmMAILFile"), Paths::dataRoot());
    const std::optional<QString> file =
        fileChooser().openFile(П::Заголовок, folder, QStringLiteral("Все файлы (*)"));
    // No answer leaves the row as it was, while a blank path, handled next, empties it.
    if (!file)
        return;
    if (file->trimmed().isEmpty()) {
        setRow(row, QString());
        return;
    }
    // Only the folder is remembered, as the starting point of the next choice: for
    // /home/a/plan.zip it is /home/a.
    SettingsStore::setValue(kUser, QStringLiteral("frmMAILFile"), QFileInfo(*file).absolutePath());
    setRow(row, QFileInfo(*file).absoluteFilePath());
}

// An empty row is left alone without a question. Clearing the first row only detaches the archive
// from the mail: m_archive still holds its path, so done() deletes the file all the same.
void SupportMailWindow::clearRow(int row) {
    if (m_rows[row]->text().isEmpty())
        return;
    if (prompter().message(QStringLiteral("Очистить поле?"), MessageButtons::YesNo, MessageIcon::Question, {},
                           Answer::No) == Answer::Yes)
        setRow(row, QString());
}

void SupportMailWindow::openSettings() {
    MailSettingsDialog dialog(this);
    dialog.exec();
}

// A number outside 0 to 4 gives null, and send() then leaves the focus where it is.
QWidget* SupportMailWindow::field(int поле) const {
    QWidget* fields[] = {m_subject, m_name, m_address, m_login, m_message};
    return поле >= 0 && поле < 5 ? fields[поле] : nullptr;
}

ПисьмоВПоддержку::Форма SupportMailWindow::form() const {
    // The text edit separates lines with "\n" alone, and the mail gets "\r\n": "a\nb" becomes
    // "a\r\nb".
    П::Форма форма{{m_subject->text(), m_name->text(), m_address->text(), m_login->text(),
                    m_message->toPlainText().replace(u'\n', QStringLiteral("\r\n"))},
                   {},
                   m_caFile};
    // Empty rows are added too, as empty strings, so an entry's position still tells its row.
    for (int row = 0; row < 3; ++row)
        форма.вложения << rowPath(row);
    return форма;
}

void SupportMailWindow::send() {
    // Disabling OK is not enough: the nested loop below still delivers key presses, and Ctrl+Enter
    // reaches this method through eventFilter().
    if (m_sending)
        return;
    // One snapshot serves the check, the mail and the remembered sender, so edits made in the
    // fields during the send do not mix into it.
    const П::Форма форма = form();
    const П::Решение решение = П::ПроверитьПисьмо(форма);
    // A refused form sends nothing. The focus moves to the offending field, the settings open if
    // the check asks for them, and the user has to start the send again.
    if (!решение.письмо) {
        if (QWidget* поле = field(решение.поле))
            поле->setFocus();
        if (решение.открытьНастройки)
            openSettings();
        return;
    }
    // The mail goes out on a thread of its own while this waits in an event loop: the window
    // keeps drawing itself and its timers run, and neither OK, Отмена, Ctrl+Enter nor closing
    // the window takes effect until the send is over.
    m_sending = true;
    m_ok->setEnabled(false);
    m_cancel->setEnabled(false);
    statusSink().showStatus(П::СтатусОтправки);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ИтогSmtp итог;
    QEventLoop sending;
    // The callback writes to two locals by reference. They stay alive because exec() does not
    // return until the callback has stored the result and quit the loop.
    П::ОтправитьВФоне(*решение.письмо, &sending, [&итог, &sending](const ИтогSmtp& r) {
        итог = r;
        sending.quit();
    });
    sending.exec();
    QApplication::restoreOverrideCursor();
    // This has to be cleared before accept() below, because done() ignores every close while it is
    // set.
    m_sending = false;
    m_ok->setEnabled(true);
    m_cancel->setEnabled(true);
    // The sender's entries are remembered whatever the outcome, so a failed send does not lose
    // them.
    П::ЗапомнитьОтправителя(форма.поля);
    // On a false answer the window stays open with its entries and archive, ready for another try.
    if (П::СообщитьИсход(итог))
        accept();
}

bool SupportMailWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the numeric keypad carries a keypad modifier of its own. Masking it out makes
        // both Enter keys compare equal to "no modifier" or "Ctrl" below.
        const Qt::KeyboardModifiers mods =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (enter && mods == Qt::ControlModifier) {
            send();
            return true;
        }
        // Plain Enter walks from subject to name, address, login and message. In the message it is
        // not caught here, so it starts a new line as usual.
        if (enter && mods == Qt::NoModifier && watched != m_message) {
            QWidget* next = watched == m_subject ? m_name
                            : watched == m_name  ? m_address
                            : watched == m_address ? m_login
                            : watched == m_login ? static_cast<QWidget*>(m_message)
                                                 : nullptr;
            if (next)
                next->setFocus();
            return true;
        }
        // Enter with Shift or Alt is swallowed in the single-line fields, so it does not travel on
        // to the dialog; the message box still receives it.
        if (enter && mods != Qt::NoModifier && watched != m_message)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Every close ends here: the archive this window made goes, nothing else. While the mail is
// going out the window stays.
void SupportMailWindow::done(int result) {
    if (m_sending)
        return;
    if (!m_archive.isEmpty() && QFileInfo(m_archive).isFile())
        QFile::remove(m_archive);
    QDialog::done(result);
}
