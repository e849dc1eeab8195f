#include <QAction>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

#include "xmleditor/widgets/XmlEditorWindow.h"

#include "model/XmlOutput.h"
#include "model/XmlVersion.h"
#include "platform/Prompter.h"
#include "xmleditor/DocumentCheck.h"
#include "xmleditor/DocumentSigning.h"
#include "xmleditor/DocumentZip.h"
#include "xmleditor/EditorText.h"
#include "xmleditor/XmlRecognition.h"
#include "xmleditor/widgets/XmlHighlighter.h"

namespace {

// A toolbar picture of one or two letters, drawn so that every theme shows it alike.
QIcon letterIcon(const QString& letters, const QColor& colour) {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(letters.size() > 1 ? 12 : 16);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(picture.rect(), Qt::AlignCenter, letters);
    return QIcon(picture);
}

}  // namespace

XmlEditorWindow::XmlEditorWindow(QWidget* parent) : QDialog(parent) {
    buildWindow();
    load();
}

XmlEditorWindow::XmlEditorWindow(const ОкноРедактораXML& окно, QWidget* parent)
    : QDialog(parent), m_документ(окно) {
    buildWindow();
    load();
}

XmlEditorWindow::~XmlEditorWindow() = default;

void XmlEditorWindow::buildWindow() {
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    m_toolbar = new QToolBar(this);
    m_toolbar->setIconSize(QSize(22, 22));
    m_text = new XmlTextBox(this);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    установитьШрифт(font);
    new XmlHighlighter(m_text->document());
    m_problems = new QListWidget(this);
    m_problems->setVisible(false);
    m_splitter = new QSplitter(Qt::Vertical, this);
    QSplitter* splitter = m_splitter;
    splitter->addWidget(m_text);
    splitter->addWidget(m_problems);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    auto* status = new QStatusBar(this);
    m_status = std::make_unique<StatusBarSink>(status);
    m_panel = m_status->panel();
    m_panel->setObjectName(QStringLiteral("XmlEditorStatus"));
    m_progress = new QProgressBar(status);
    m_progress->setMaximumWidth(200);
    m_progress->setVisible(false);
    status->addPermanentWidget(m_progress);
    m_cancel = new QPushButton(QStringLiteral("Отмена"), status);
    m_cancel->setObjectName(QStringLiteral("cancelOpening"));
    m_cancel->setVisible(false);
    status->addPermanentWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, [this] { отменитьЗагрузку(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(splitter, 1);
    layout->addWidget(status);

    QStyle* st = style();
    auto add = [this](const QString& key, const QIcon& icon, const QString& tip, auto&& slot) {
        QAction* a = m_toolbar->addAction(icon, tip);
        a->setObjectName(key);
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("New"), st->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Создать (Ctrl+N)"),
        [this] { Создать(); });
    add(QStringLiteral("Open"), st->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("Открыть (Ctrl+O)"),
        [this] { Открыть(); });
    QAction* save = add(QStringLiteral("Save"), st->standardIcon(QStyle::SP_DialogSaveButton),
                        QStringLiteral("Сохранить (Ctrl+S)"), [this] { СохранитьФайл(путь()); });
    auto* saveMenu = new QMenu(this);
    QAction* mSave = saveMenu->addAction(QStringLiteral("Сохранить"));
    mSave->setObjectName(QStringLiteral("mSave"));
    connect(mSave, &QAction::triggered, this, [this] { СохранитьФайл(путь()); });
    QAction* mSaveAs = saveMenu->addAction(QStringLiteral("Сохранить как..."));
    mSaveAs->setObjectName(QStringLiteral("mSaveAs"));
    connect(mSaveAs, &QAction::triggered, this, [this] { сохранитьКак(); });
    save->setMenu(saveMenu);
    m_saveButton = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(save));
    if (m_saveButton)
        m_saveButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_toolbar->addSeparator();
    add(QStringLiteral("Undo"), st->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Отменить (Ctrl+Z)"),
        [this] { m_text->undo(); });
    m_toolbar->addSeparator();
    add(QStringLiteral("Macro"), st->standardIcon(QStyle::SP_DialogApplyButton),
        QStringLiteral("Проверить электронный документ"), [this] { ПроверитьДокумент(); });
    add(QStringLiteral("keySign"), letterIcon(QStringLiteral("ЭП"), QColor(150, 0, 0)),
        QStringLiteral("Подписать электронный документ"), [this] { подписать(); });
    add(QStringLiteral("keyZip"), letterIcon(QStringLiteral("ZIP"), QColor(0, 100, 0)),
        QStringLiteral("Создать ZIP-архив"), [this] { упаковать(); });
    m_toolbar->addSeparator();
    add(QStringLiteral("keyUp"), letterIcon(QStringLiteral("A+"), Qt::black), QStringLiteral("Крупнее шрифт"),
        [this] { ИзменитьШрифт(true); });
    add(QStringLiteral("keyDown"), letterIcon(QStringLiteral("A−"), Qt::black), QStringLiteral("Мельче шрифт"),
        [this] { ИзменитьШрифт(false); });
    m_toolbar->addSeparator();
    add(QStringLiteral("keyFind"), st->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Найти..."),
        [this] { НайтиТекст(true); });

    m_text->installEventFilter(this);
    m_text->viewport()->installEventFilter(this);
    connect(m_text->document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) { отметитьИзменение(position, removed, added); });
    // A long paste goes on between the window's events as a save does: the commands wait, the
    // keys typed meanwhile go in after it; the caret's line is shown once it is done.
    connect(m_text, &XmlTextBox::longPasteStarted, this, [this] {
        m_вставка = true;
        начатьРаботу(QStringLiteral("Идет вставка текста..."));
    });
    connect(m_text, &XmlTextBox::longPasteFinished, this, [this] {
        m_вставка = false;
        закончитьРаботу();
        показатьСтроку();
    });
    // Said in a box: the status shows the caret's line again at the paste key's release.
    connect(m_text, &XmlTextBox::pasteRefused, this,
            [](const QString& why) { prompter().message(why, MessageButtons::Ok, MessageIcon::Warning); });
    connect(m_problems, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { перейтиКПроблеме(item); });
}

// Form_Load: the text, the caption, the mode's buttons, the line, the window's size.
void XmlEditorWindow::load() {
    m_search.clear();
    установитьТекст(m_документ.сохраненныйТекст());
    Заголовок();
    показатьСтроку();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() * 3 / 4);
}

QString XmlEditorWindow::путь() const { return m_документ.путь(); }

QAction* XmlEditorWindow::action(const QString& key) const {
    for (QAction* a : m_toolbar->actions())
        if (a->objectName() == key)
            return a;
    return nullptr;
}

QString XmlEditorWindow::statusText() const { return m_panel->text(); }

void XmlEditorWindow::статус(const QString& текст) { m_status->showStatus(текст); }

// The box shows the text with "\n" breaks; the document keeps the file's own breaks and its
// byte-order mark for the save.
// A text with long lines is shown in display blocks (XmlTextBox).
void XmlEditorWindow::установитьТекст(const QString& текст) {
    const QString text = m_документ.текстДляПоказа(текст);
    запомнитьПоказанный(text);
    if (!загрузка_текста::разрывыПоказа(text).empty()) {
        заменитьДокумент(загрузка_текста::заполнить(text, *m_text->document(), this));
        return;
    }
    m_filling = true;
    m_text->setPlainText(text);
    m_filling = false;
    m_text->documentReplaced();
    m_text->moveCursor(QTextCursor::Start);
}

QString XmlEditorWindow::текстДокумента() const { return m_документ.текстФайла(m_text->текст()); }

bool XmlEditorWindow::изменен() const { return m_документ.изменен(); }

void XmlEditorWindow::показатьРежим() {
    for (const char* key : {"Macro", "keySign", "keyZip"})
        if (QAction* a = action(QString::fromLatin1(key)))
            a->setVisible(!m_документ.простойТекст());
}

void XmlEditorWindow::показатьЗаголовок() { setWindowTitle(m_документ.заголовок()); }

void XmlEditorWindow::Заголовок() {
    m_документ.обновитьЗаголовок();
    показатьРежим();
    показатьЗаголовок();
}

qint16 XmlEditorWindow::ПроверитьВидXML(const QString& spathF) {
    const qint16 kind = m_документ.распознатьВид(spathF);
    показатьРежим();
    return kind;
}

int XmlEditorWindow::ПроверитьВерсиюXML(const QString& spathF) const {
    return РаспознаваниеXML::ПроверитьВерсиюXML(spathF, ВерсияXML());
}

void XmlEditorWindow::запомнитьПоказанный(const QString& показанный) {
    m_показанный = показанный;
    // A large text's change is judged by the change alone, against the text shown: while the mark
    // is not set, the box holds that text but for line breaks at its end (a text ending in a
    // character other than a line break).
    qsizetype core = показанный.size();
    while (core > 0 && показанный[core - 1] == u'\n')
        --core;
    m_ядроПоказанного = показанный.size() > 4096 && core > 0 ? core : -1;
}

void XmlEditorWindow::отметитьИзменение(int position, int removed, int added) {
    // The document's blocks before this change, when the last change seen was of this document.
    const QTextDocument* document = m_text->document();
    const int blocksBefore = m_блокиДокумента == document ? m_блоков : -1;
    m_блоков = document->blockCount();
    m_блокиДокумента = document;
    // Colours laid on the blocks shown change no text.
    if (m_filling || изменен() || m_text->раскрашивает())
        return;
    std::optional<bool> same;
    if (m_ядроПоказанного >= 0)
        same = m_text->hasContinuations() ? тотЖеТекстСПродолжениями(position, removed, added, blocksBefore)
                                          : тотЖеТекст(position, removed, m_text->текстМежду(position, position + added));
    if (!same) {
        if (m_документ.отметитьИзменение(текстДокумента()))
            показатьЗаголовок();
        return;
    }
    if (!*same) {
        m_документ.отметитьИзменение();
        показатьЗаголовок();
    }
}

bool XmlEditorWindow::тотЖеТекст(qsizetype position, qsizetype removed, const QString& now) const {
    // The text was the one shown, its core and line breaks after it; the change replaced
    // `removed` characters from `position` by the ones now there. Before the core's end, it must
    // have put back what was there; reaching past it, what was there and line breaks alone.
    const QStringView shown(m_показанный);
    const qsizetype core = m_ядроПоказанного;
    if (position + removed < core)
        return now.size() == removed && shown.sliced(position, removed) == now;
    const qsizetype kept = std::max<qsizetype>(0, core - position);
    return now.size() >= kept && shown.sliced(std::min(position, core), kept) == QStringView(now).first(kept) &&
           std::all_of(now.begin() + kept, now.end(), [](QChar c) { return c == u'\n'; });
}

std::optional<bool> XmlEditorWindow::тотЖеТекстСПродолжениями(int position, int removed, int added,
                                                              int blocksBefore) const {
    // The document's positions count a separator before each display block that continues a
    // line, which is no character of the text. The change is judged in the text's terms without
    // the walk from the document's start that turns one into the other, where it can be.
    const QTextDocument* document = m_text->document();
    if (blocksBefore < 0 || position + added > document->characterCount() - 1)
        return std::nullopt;
    const QString now = m_text->текстМежду(position, position + added);
    // The separators (line breaks or display blocks' edges) the change put in and took out; the
    // other characters it took out were the text's, none of them a line break.
    const int put = document->findBlock(position + added).blockNumber() - document->findBlock(position).blockNumber();
    const int taken = put - (document->blockCount() - blocksBefore);
    if (taken < 0)
        return std::nullopt;
    const qsizetype breaks = now.count(u'\n');
    // As many characters other than line breaks as before, or the text is another.
    if (removed - taken != now.size() - breaks)
        return false;
    if (taken > 0) {
        // Which separators taken out were line breaks the text's length tells: the text before the
        // change was the core shown and the line breaks the text ends in now, when a character
        // other than a line break follows the change (the end stood there before it as well).
        if (!знакПосле(position + added))
            return std::nullopt;
        const qsizetype before = m_ядроПоказанного + переводовВКонце();
        const qsizetype gone = before - длинаТекста() + now.size();
        if (gone < removed - taken || gone > removed)
            return std::nullopt;
        return тотЖеТекст(m_text->позицияВТексте(position), gone, now);
    }
    if (removed == 0) {
        // Line breaks alone came: the same text when only line breaks follow them.
        if (breaks == 0)
            return true;
        return !знакПосле(position + added);
    }
    return тотЖеТекст(m_text->позицияВТексте(position), removed, now);
}

bool XmlEditorWindow::знакПосле(int position) const {
    const QTextBlock at = m_text->document()->findBlock(position);
    if (position < at.position() + at.length() - 1)
        return true;
    for (QTextBlock b = at.next(); b.isValid(); b = b.next())
        if (b.length() > 1)
            return true;
    return false;
}

qsizetype XmlEditorWindow::переводовВКонце() const {
    const QTextDocument* document = m_text->document();
    qsizetype breaks = 0;
    for (QTextBlock b = document->lastBlock(); b.isValid() && b.length() == 1 && b != document->firstBlock(); b = b.previous())
        breaks += XmlTextBox::continues(b) ? 0 : 1;
    return breaks;
}

qsizetype XmlEditorWindow::длинаТекста() const {
    const QTextDocument* document = m_text->document();
    qsizetype joined = 0;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        joined += XmlTextBox::continues(b) ? 1 : 0;
    return document->characterCount() - 1 - joined;
}

void XmlEditorWindow::показатьСтроку() {
    статус(QStringLiteral("Строка ") + QString::number(m_text->номерСтроки(m_text->textCursor().selectionEnd())));
}

void XmlEditorWindow::НайтиТекст(bool спросить) {
    if (спросить || m_search.isEmpty()) {
        if (const QTextCursor cursor = m_text->textCursor(); cursor.hasSelection())
            m_search = m_text->текстМежду(cursor.selectionStart(), cursor.selectionEnd());
        const std::optional<QString> answer =
            prompter().input(QStringLiteral("Введите слово или фразу:"), QStringLiteral("Поиск"), m_search);
        m_search = answer ? answer->toLower() : QString();
    }
    if (m_search.isEmpty())
        return;
    m_text->setFocus();
    // A large text is taken a slice at a time and searched off the window's thread.
    const qsizetype from = m_text->позицияВТексте(m_text->textCursor().selectionStart());
    if (большойТекст())
        начатьРаботу(QStringLiteral("Идет поиск..."));
    const QString text = взятьТекст();
    std::optional<qsizetype> hit;
    выполнить([&, sought = m_search] { hit = ТекстРедактора::НайтиДалее(text, sought, from); });
    if (m_вФоне)
        закончитьРаботу();
    if (!hit) {
        prompter().message(QStringLiteral("Значение не найдено."), MessageButtons::Ok, MessageIcon::Information);
        m_search.clear();
        return;
    }
    QTextCursor cursor(m_text->document());
    cursor.setPosition(m_text->позицияВДокументе(*hit));
    cursor.setPosition(m_text->позицияВДокументе(*hit + m_search.size()), QTextCursor::KeepAnchor);
    m_text->setTextCursor(cursor);
}

void XmlEditorWindow::ИзменитьШрифт(bool крупнее) {
    QFont font = m_text->font();
    font.setPointSize(ТекстРедактора::РазмерШрифта(font.pointSize(), крупнее));
    установитьШрифт(font);
}

// The font, with a tab as wide as four blanks (the plan's XML is indented with tabs).
void XmlEditorWindow::установитьШрифт(const QFont& font) {
    m_text->setFont(font);
    m_text->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(u' ') * 4);
}

// The problem list under the text, a quarter of the height when it comes up.
void XmlEditorWindow::показатьПроблемы(bool показать) {
    const bool wasHidden = m_problems->isHidden();
    m_problems->setVisible(показать);
    if (показать && wasHidden) {
        const int total = m_splitter->height();
        m_splitter->setSizes({total - total / 4, total / 4});
    }
}

void XmlEditorWindow::ПроверитьДокумент() {
    QString error;
    // The document is checked in the bytes a save would write.
    const QString text = текстДокумента();
    const ТекстРедактора::КодировкаЗаписи encoding = m_документ.кодировкаЗаписи(text);
    std::optional<QByteArray> bytes;
    bool utf8 = encoding.utf8;
    if (encoding.utf16 != ТекстРедактора::Utf16::Нет || encoding.utf32 != ТекстРедактора::Utf32::Нет ||
        !encoding.иная.isEmpty()) {
        // Checked as the same text in UTF-8, its declaration saying so: the places of the
        // problems are lines and columns of the text alike.
        bytes = ТекстРедактора::СОбъявлением(text, QStringLiteral("UTF-8")).toUtf8();
        utf8 = true;
    } else {
        bytes = ТекстРедактора::Байты(text, encoding, &error);
    }
    if (!bytes) {
        prompter().message(error, MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    статус(QStringLiteral("Идет проверка электронного документа..."));
    const ИтогПроверки result = ::ПроверитьДокумент(*bytes, utf8, ВерсияXML());
    m_problems->clear();
    for (const ПроблемаДокумента& problem : result.проблемы) {
        auto* item = new QListWidgetItem(problem.текст, m_problems);
        item->setData(Qt::UserRole, problem.строка);
        item->setData(Qt::UserRole + 1, problem.позиция);
    }
    показатьПроблемы(!result.проблемы.isEmpty());
    if (!result.проблемы.isEmpty() && result.проблемы.first().позиция > 0)
        перейтиКМесту(result.проблемы.first().строка, result.проблемы.first().позиция);
    статус(result.итог);
}

void XmlEditorWindow::перейтиКПроблеме(QListWidgetItem* item) {
    if (!item || item->data(Qt::UserRole).toInt() <= 0)
        return;
    перейтиКМесту(item->data(Qt::UserRole).toInt(), qMax(1, item->data(Qt::UserRole + 1).toInt()));
}

void XmlEditorWindow::перейтиКМесту(int строка, int позиция) {
    const int position = m_text->позицияСтроки(строка, позиция);
    if (position < 0)
        return;
    QTextCursor cursor(m_text->document());
    cursor.setPosition(position);
    m_text->setTextCursor(cursor);
    m_text->centerCursor();
    m_text->setFocus();
}

void XmlEditorWindow::подписать() {
    ПодписаниеДокумента* signing = подписаниеДокумента();
    if (!signing) {
        prompter().message(QStringLiteral("Команда \"Подписать электронный документ\" пока недоступна."),
                           MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    if (изменен() || путь().isEmpty()) {
        if (!СохранитьФайл(путь()))
            return;
    }
    signing->Подписать(путь());
}

void XmlEditorWindow::упаковать() {
    if (изменен() || путь().isEmpty()) {
        if (!СохранитьФайл(путь()))
            return;
    }
    QString error;
    const QString zip = УпаковатьДокумент(путь(), &error);
    if (!zip.isEmpty())
        статус(QStringLiteral("Создан ZIP-архив \"%1\".").arg(QFileInfo(zip).fileName()));
    else if (!error.isEmpty())
        prompter().message(error, MessageButtons::Ok, MessageIcon::Warning);
}

bool XmlEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // During a save or a search of a large text, the keys typed into it wait for its end.
    if (m_вФоне && задержатьВвод(watched, event))
        return true;
    // The caret's line after every click in the text and every key released in it.
    if ((watched == m_text && event->type() == QEvent::KeyRelease) ||
        (watched == m_text->viewport() && event->type() == QEvent::MouseButtonRelease))
        показатьСтроку();
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        const bool ctrl = mods == Qt::ControlModifier;
        if (ctrl && key->key() == Qt::Key_F) {
            НайтиТекст(true);
            return true;
        }
        if (key->key() == Qt::Key_F3 && !ctrl) {
            НайтиТекст(false);
            return true;
        }
        if (ctrl && key->key() == Qt::Key_N) {
            Создать();
            return true;
        }
        if (ctrl && key->key() == Qt::Key_O) {
            Открыть();
            return true;
        }
        if (ctrl && key->key() == Qt::Key_S) {
            СохранитьФайл(путь());
            return true;
        }
        if (ctrl && key->key() == Qt::Key_A) {
            m_text->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
