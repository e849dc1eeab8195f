/*
 * Runs the exchange window: plans and request groups in a tree on the left, the packages of the
 * current plan at the top right and the details of the current package below them. Activation
 * drives the loading: Form_Activate() re-checks the log, sets the toolbar and status, then lists
 * plans, which leads through ПоказатьФайлы() to showPackage(). Toolbar and menu commands travel as
 * string keys, and portal() turns the current rows into a ВыборОбмена for the portal commands.
 * Rows carry their keys, tags and positions as item data, so the position stored in a package row
 * must match m_packages. While m_filling is set, changes of the current row made by the code do
 * not start a listing.
 */
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "exchange/widgets/ExchangeWindow.h"

#include "app/widgets/WindowPlacer.h"
#include "exchange/ExchangeLog.h"
#include "exchange/FileDecryption.h"
#include "exchange/PlanTree.h"
#include "exchange/PortalCommands.h"
#include "exchange/widgets/ExchangeDetails.h"
#include "platform/Prompter.h"

namespace {

// A QPointer becomes null by itself when the window is destroyed. Since closing deletes the
// window, loaded() then returns null and the next load() builds a new one, with no reset needed
// here.
QPointer<ExchangeWindow>& загруженное() {
    static QPointer<ExchangeWindow> window;
    return window;
}

// Item data of both trees.
constexpr int РольКлюча = Qt::UserRole;
// The tag of a plan row is the path of its file, that of a received document the path handed to
// the "путь" command. A package's tag is what relist() passes on as m_findZip to find the package
// again.
constexpr int РольТега = Qt::UserRole + 1;
// The index is kept beside the icon because a QIcon cannot tell which index it was made from.
constexpr int РольКартинки = Qt::UserRole + 2;
// A package entry: its index in the list; a received document: its position in its package.
constexpr int РольНомера = Qt::UserRole + 3;

// An index without a case gives a null icon, so a button that uses it shows its text alone.
// Several indexes may share one standard icon, as 14 and 27 do.
QIcon картинкаСтиля(int index) {
    const QStyle* style = QApplication::style();
    switch (index) {
    case 1: return style->standardIcon(QStyle::SP_FileDialogNewFolder);
    case 4: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case 12: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case 14: return style->standardIcon(QStyle::SP_BrowserReload);
    case 15: return style->standardIcon(QStyle::SP_DirOpenIcon);
    case 17: return style->standardIcon(QStyle::SP_DirClosedIcon);
    case 18: return style->standardIcon(QStyle::SP_FileIcon);
    case 19: return style->standardIcon(QStyle::SP_TitleBarShadeButton);
    case 20: return style->standardIcon(QStyle::SP_TitleBarUnshadeButton);
    case 21: return style->standardIcon(QStyle::SP_ArrowForward);
    case 22: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case 23: return style->standardIcon(QStyle::SP_FileDialogListView);
    case 26: return style->standardIcon(QStyle::SP_TrashIcon);
    case 27: return style->standardIcon(QStyle::SP_BrowserReload);
    case 28: return style->standardIcon(QStyle::SP_DialogApplyButton);
    case 29: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case КартинкаПредупреждения: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case КартинкаОтказа: return style->standardIcon(QStyle::SP_BrowserStop);
    default: return {};
    }
}

// The pictures by their index in the window's image list (made once: a thousand plans take one).
QIcon картинка(int index) {
    // An icon is taken from the style at its first request and reused from then on, so a later
    // change of the application style does not reach icons already made. Callers get a copy of the
    // QIcon, which stays valid when a later insert moves the entries of the hash.
    static QHash<int, QIcon> made;
    auto it = made.find(index);
    if (it == made.end())
        it = made.insert(index, картинкаСтиля(index));
    return *it;
}

// Sets the icon and its stored index together, so that the two cannot disagree. Change a row's
// picture through this function and not with setIcon() alone.
void задатьКартинку(QTreeWidgetItem* item, int index) {
    item->setIcon(0, картинка(index));
    item->setData(0, РольКартинки, index);
}

// font() returns a copy, so the changed font has to be set back. The other properties of the row's
// font stay as they were.
void жирный(QTreeWidgetItem* item, bool bold) {
    QFont font = item->font(0);
    font.setBold(bold);
    item->setFont(0, font);
}

QTreeWidget* дерево(const char* name) {
    auto* tree = new QTreeWidget;
    tree->setObjectName(QString::fromLatin1(name));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    // A caption wider than the tree is scrolled to, not cut short (a group's counts end it).
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The single column is also the last one. Stretched, it would take the width of the view
    // instead of that of its contents, and long captions could not be scrolled to.
    tree->header()->setStretchLastSection(false);
    // With this policy a right click emits customContextMenuRequested, which planTreeMenu() and
    // packageTreeMenu() answer, each for its own tree.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setMouseTracking(true);
    return tree;
}

// The layout makes the frame the parent of the content. The frame itself has no parent yet: the
// caller must put it into a splitter, which then owns it.
QGroupBox* рамка(const char* name, QWidget* content) {
    auto* frame = new QGroupBox;
    frame->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(content);
    return frame;
}

// The toolbar as designed: key, tool tip, image, shown, menu items (key, text, shown).
struct ПунктКнопки {
    // A menu key may hold Cyrillic letters, as "РасшифроватьФайл" does, so buildToolbar() reads it
    // as UTF-8. Button keys are read as Latin-1 and must stay plain ASCII.
    const char* ключ;
    const char* текст;
    bool виден;
};
struct КнопкаОбмена {
    const char* ключ;  // nullptr: separator
    const char* подсказка;
    int картинка;
    // A button that is not shown is still created and added to the toolbar, so button() finds it
    // as well.
    bool видна;
    std::vector<ПунктКнопки> пункты;
};

// The order of the rows is the order on the toolbar. The keys are compared as text in
// Toolbar1_ButtonClick() and ButtonMenuClick(), and in applyToolbarState(), so renaming one here
// without changing it there leaves a button that does nothing or is no longer switched on and off.
const std::vector<КнопкаОбмена>& кнопки() {
    static const std::vector<КнопкаОбмена> table{
        {"keySend", "Отправить", 21, true, {}},
        {"keyRefresh", "Обновить все", 14, true,
         {{"keyRefreshAll", "Обновить все", true}, {"keyRefreshZ", "Обновить заявку", true},
          {"keyRefreshAll2", "Обновить все сведения", false}}},
        {"keyPlan", "Добавить в задания на отправку", 23, false, {}},
        {"keyDelete", "Удалить из списка", 26, true, {}},
        {nullptr, "", 0, true, {}},
        {"keyVidK", "Перейти для ввода данных (F12)", 0, false, {}},
        {"keyNewReq", "Создать новый запрос", 1, true, {}},
        {"keyOpen", "Открыть межевой план", 22, true, {}},
        {"keyParam", "Настройки", 12, true,
         {{"keyParamM", "Настройки", true}, {"keyRepairLog", "Восстановить лог", true},
          {"keySaveLogKey", "Сохранить ключ журнала...", true}, {"keyLoadLogKey", "Загрузить ключ журнала...", true},
          {"РасшифроватьФайл", "Расшифровать файл...", true}}},
        {"keySortA", "Сортировать по алфавиту", 0, false, {}},
        {"keySortKod", "Сортировать по кодам", 0, false, {}},
        {nullptr, "", 0, true, {}},
        {"keyMinim", "Свернуть всё", 19, true, {}},
        {"keyExpand", "Развернуть всё", 20, true, {}},
        {nullptr, "", 0, true, {}},
        {"keyHelp", "Помощь", 4, true, {}},
    };
    return table;
}

}  // namespace

// Does not create the window: the result is null before the first load() and again after the
// window has been closed.
ExchangeWindow* ExchangeWindow::loaded() { return загруженное().data(); }

ExchangeWindow& ExchangeWindow::load(QWidget* owner, const СвязиОкнаОбмена& links) {
    // While a window exists it is returned as it is, and the owner and links of this call are
    // ignored. The window is not shown here; показать() does that.
    if (!загруженное())
        загруженное() = new ExchangeWindow(owner, links);
    return *загруженное();
}

ExchangeWindow::ExchangeWindow(QWidget* owner, const СвязиОкнаОбмена& links)
    : QMainWindow(owner, Qt::Window),
      m_links(links),
      m_toolbar(new QToolBar(QStringLiteral("Команды"), this)),
      m_status(new QLabel),
      m_keyHint(new QWidget),
      m_split(new QSplitter(Qt::Horizontal)),
      m_rightSplit(new QSplitter(Qt::Vertical)),
      m_trMP(дерево("trMP")),
      m_trFiles(дерево("trFiles")),
      m_details(new ExchangeDetails),
      m_gr(new QMenu(this)),
      m_newR(new QMenu(this)) {
    setObjectName(QStringLiteral("frmExchange"));
    // Closing destroys the window together with its trees, menus and details, so a pointer or
    // reference to it must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Обмен информацией с Росреестром"));
    if (owner)
        setWindowIcon(owner->windowIcon());
    resize(1071, 565);

    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Narrow margins: every button fits the window's first width.
    m_toolbar->setStyleSheet(QStringLiteral("QToolButton { padding-left: 2px; padding-right: 2px; }"));
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    buildToolbar();
    m_status->setObjectName(QStringLiteral("SB1"));
    m_status->setWordWrap(true);
    statusBar()->addWidget(m_status, 1);
    // Until a copy of the log's key is kept, a lost keyring loses the log: said beside the status.
    m_keyHint->setObjectName(QStringLiteral("keyHint"));
    auto* hintLayout = new QHBoxLayout(m_keyHint);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    auto* hintText = new QLabel(QStringLiteral("Копия ключа журнала обмена не сохранена."));
    m_keyHint->setToolTip(QStringLiteral("Без копии ключа журнал обмена не открыть, если связка ключей или файл паролей "
                                         "пропадут. Сохраните копию на съемный диск и запомните ее пароль."));
    auto* hintButton = new QPushButton(QStringLiteral("Сохранить ключ журнала..."));
    hintButton->setObjectName(QStringLiteral("saveKeyHint"));
    hintLayout->addWidget(hintText);
    hintLayout->addWidget(hintButton);
    connect(hintButton, &QPushButton::clicked, this, [this] { ButtonMenuClick(QStringLiteral("keySaveLogKey")); });
    statusBar()->addPermanentWidget(m_keyHint);
    // Stays hidden until showKeyHint() has asked the log whether a copy of its key is still
    // needed.
    m_keyHint->hide();

    m_plansFrame = рамка("Frame1", m_trMP);
    m_packagesFrame = рамка("Frame2", m_trFiles);
    // Two entries at the least: the details below take the rest when their comment needs it.
    m_trFiles->setMinimumHeight(m_trFiles->fontMetrics().lineSpacing() * 3);
    m_rightSplit->addWidget(m_packagesFrame);
    m_rightSplit->addWidget(m_details);
    // Stretch factors share out the space gained or lost when the window is resized. The first
    // division of the panes is made in showEvent().
    m_rightSplit->setStretchFactor(0, 3);
    m_rightSplit->setStretchFactor(1, 7);
    m_split->addWidget(m_plansFrame);
    m_split->addWidget(m_rightSplit);
    m_split->setStretchFactor(0, 3);
    m_split->setStretchFactor(1, 7);
    // Without this the user could drag a pane down to nothing and lose sight of a tree or of the
    // details.
    m_split->setChildrenCollapsible(false);
    m_rightSplit->setChildrenCollapsible(false);
    setCentralWidget(m_split);

    m_gr->setObjectName(QStringLiteral("gr"));
    QAction* path = m_gr->addAction(QStringLiteral("Показать в папке"));
    path->setObjectName(QStringLiteral("путь"));
    connect(path, &QAction::triggered, this, [this] { portal(QStringLiteral("путь")); });
    m_newR->setObjectName(QStringLiteral("newR"));
    QAction* newReq = m_newR->addAction(QStringLiteral("Создать новый запрос"));
    newReq->setObjectName(QStringLiteral("newReq"));
    connect(newReq, &QAction::triggered, this, [this] { portal(QStringLiteral("newReq")); });

    // The flag keeps clear() and setCurrentItem(), when called by the code, from starting a
    // listing in the middle of a refill. The item is null when the tree loses its current row, and
    // then there is nothing to list.
    connect(m_trMP, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_filling && item)
            ПоказатьФайлы(item);
    });
    // An open group gets picture 15 and a closed one 17. Rows without children are left alone, so
    // a plan keeps its file picture.
    connect(m_trMP, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem* item) {
        if (item->childCount() > 0)
            задатьКартинку(item, 15);
    });
    connect(m_trMP, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* item) {
        if (item->childCount() > 0)
            задатьКартинку(item, 17);
    });
    connect(m_trFiles, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_filling && item)
            showPackage(item);
    });
    connect(m_trMP, &QWidget::customContextMenuRequested, this, &ExchangeWindow::planTreeMenu);
    connect(m_trFiles, &QWidget::customContextMenuRequested, this, &ExchangeWindow::packageTreeMenu);
    // The button sends the same key as the toolbar's menu item, so the repair and the refresh
    // after it follow one path.
    connect(m_details->repairButton(), &QPushButton::clicked, this, [this] { ButtonMenuClick(QStringLiteral("keyRepairLog")); });

    // Load: placement, toolbar, the groups and the plans.
    ВосстановитьПоложениеОкна(this, QStringLiteral("frmExchange"));
    // Clears just the minimized flag, so a maximized state that came with the restored placement
    // is kept.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    addRoots();
    // The plans are listed by the first activation: an opening on a plan lists them anew anyway.
    m_treeBuilt = false;
    applyToolbarState();
}

void ExchangeWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_proportioned)
        return;
    // The plans take three tenths of the width, the packages three tenths of the right side.
    m_proportioned = true;
    // Runs at the first show only, so that the proportions the user has set later survive hiding
    // and showing. The lower bound of 10 keeps both panes above zero should the splitter have no
    // real width yet.
    const int width = std::max(10, m_split->width());
    // The second pane gets the remainder instead of its own 7/10, so integer rounding loses no
    // pixel: a width of 1055 gives 316 and 739, which add up to 1055 again.
    m_split->setSizes({width * 3 / 10, width - width * 3 / 10});
    const int height = std::max(10, m_rightSplit->height());
    m_rightSplit->setSizes({height * 3 / 10, height - height * 3 / 10});
}

ExchangeWindow::~ExchangeWindow() = default;

void ExchangeWindow::buildToolbar() {
    for (const КнопкаОбмена& b : кнопки()) {
        if (!b.ключ) {
            m_toolbar->addSeparator();
            continue;
        }
        // The key becomes the object name, by which button() finds the action later, and is
        // captured by value because the slot runs long after this loop has ended.
        const QString key = QString::fromLatin1(b.ключ);
        auto* action = new QAction(картинка(b.картинка), QString::fromUtf8(b.подсказка), this);
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(b.подсказка));
        action->setVisible(b.видна);
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        if (!b.пункты.empty()) {
            // The window is the parent because QAction::setMenu() does not take ownership of the
            // menu.
            auto* menu = new QMenu(this);
            menu->setObjectName(key);
            for (const ПунктКнопки& p : b.пункты) {
                const QString itemKey = QString::fromUtf8(p.ключ);
                QAction* item = menu->addAction(QString::fromUtf8(p.текст));
                item->setObjectName(itemKey);
                item->setVisible(p.виден);
                if (itemKey == u"keyRefreshAll2")
                    item->setEnabled(false);
                connect(item, &QAction::triggered, this, [this, itemKey] { ButtonMenuClick(itemKey); });
            }
            action->setMenu(menu);
        }
        m_toolbar->addAction(action);
        // The toolbar creates the tool button when the action is added, so widgetForAction() has
        // to come after addAction(). In this mode a click on the button runs its own command and
        // the arrow beside it opens the menu.
        if (action->menu())
            if (auto* tool = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(action)))
                tool->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// Returns null for an unknown key, so callers must check the result. Separators have no object
// name and do not match a key.
QAction* ExchangeWindow::button(const QString& key) const {
    for (QAction* a : m_toolbar->actions())
        if (a->objectName() == key)
            return a;
    return nullptr;
}

// Looks through the menus attached to the toolbar buttons, one level deep, and returns null when
// no item has the key.
QAction* ExchangeWindow::menuItem(const QString& key) const {
    for (QAction* a : m_toolbar->actions())
        if (a->menu())
            for (QAction* item : a->menu()->actions())
                if (item->objectName() == key)
                    return item;
    return nullptr;
}

void ExchangeWindow::applyToolbarState() {
    // The commands write the log: none while it cannot be saved.
    const ЖурналОбмена& log = ЖурналОбмена::общий();
    // Three conditions must hold together: the portal commands are available, the log is open, and
    // its last save left no error. Call this again after anything that may change one of them, as
    // Form_Activate(), rebuildTrees() and the loading of a key do.
    const bool available = командыПортала().доступны() && log.загружен() && log.ошибкаСохранения().isEmpty();
    for (const char* key : {"keySend", "keyRefresh", "keyDelete", "keyNewReq"})
        if (QAction* a = button(QString::fromLatin1(key)))
            a->setEnabled(available);
    // The log's repair and its key stay offered: they are wanted exactly when the log does not open.
}

void ExchangeWindow::addRoots() {
    // The order matters: ПостроитьДерево(), closeEvent() and showPackage() reach "file" as
    // top-level item 0 and "send" as item 1. A root added before them would shift plans and
    // captions into the wrong group.
    for (const char* key : {"file", "send"}) {
        // The string_view compares the characters; comparing the two pointers with == would
        // compare addresses.
        auto* root = new QTreeWidgetItem(m_trMP, {key == std::string_view("file") ? QStringLiteral("Межевые планы")
                                                                                   : QStringLiteral("Отправленные")});
        root->setData(0, РольКлюча, QString::fromLatin1(key));
        задатьКартинку(root, 17);
    }
    // The information requests: a group of each kind under one of both; a right click on a kind
    // offers a new request of it.
    auto* requests = new QTreeWidgetItem(m_trMP, {QStringLiteral("Запросы сведений")});
    requests->setData(0, РольКлюча, QStringLiteral("request"));
    задатьКартинку(requests, 17);
    for (const char* key : {"requestGKN", "requestGRP"}) {
        auto* kind = new QTreeWidgetItem(requests, {key == std::string_view("requestGKN") ? QStringLiteral("Запросы сведений из ГКН")
                                                                                          : QStringLiteral("Запросы сведений из ЕГРП")});
        kind->setData(0, РольКлюча, QString::fromLatin1(key));
        задатьКартинку(kind, 17);
    }
}

// Searches the roots and their direct children, which is deep enough for "requestGKN" and
// "requestGRP" under "request". Returns null when the key is not there, for instance while the
// tree is empty.
QTreeWidgetItem* ExchangeWindow::группа(const QString& key) const {
    for (int i = 0; i < m_trMP->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = m_trMP->topLevelItem(i);
        if (root->data(0, РольКлюча).toString() == key)
            return root;
        for (int j = 0; j < root->childCount(); ++j)
            if (root->child(j)->data(0, РольКлюча).toString() == key)
                return root->child(j);
    }
    return nullptr;
}

void ExchangeWindow::showStatus(const QString& text) { m_status->setText(text); }

void ExchangeWindow::showLogState() {
    // The checks go from the worst state to the best and the first that applies is shown: log not
    // open, log not saved, portal commands unavailable, and last the date of the update. The
    // document of the log is read only after the first check has passed.
    ЖурналОбмена& log = ЖурналОбмена::общий();
    showKeyHint();
    if (!log.загружен()) {
        // Without its key the log stays shut however often the window opens: the cause, and
        // what to do, instead (once: a cause may say it already).
        const QString command = QStringLiteral("\"Загрузить ключ журнала...\"");
        const QString cause = log.причинаОтказа();
        showStatus(log.отказИзЗаКлюча()
                       ? (cause.contains(command)
                              ? cause
                              : cause + QStringLiteral(" Загрузите копию ключа журнала (\"Настройки\" - ") + command +
                                    QStringLiteral(")."))
                       : QStringLiteral("Не удалось открыть лог отправок. Попробуйте заново открыть окно отправок."));
        return;
    }
    if (!log.ошибкаСохранения().isEmpty()) {
        showStatus(QStringLiteral("Журнал обмена не сохраняется (%1), поэтому отправка и обновление недоступны. "
                                  "Загрузите копию ключа журнала (\"Настройки\" - \"Загрузить ключ журнала...\") или "
                                  "введите пароль портала заново в окне \"Настройки\".")
                       .arg(log.ошибкаСохранения()));
        return;
    }
    if (const QString why = командыПортала().почемуНедоступны(); !why.isEmpty()) {
        showStatus(why);
        return;
    }
    const QString updated = QString::fromUtf8(log.документ()->child("root").attribute("date_update").value());
    showStatus(QStringLiteral("Последнее обновление: ") +
               (updated.isEmpty() ? QStringLiteral("неизвестно/не обновлялось.") : updated));
}

void ExchangeWindow::showKeyHint() { m_keyHint->setVisible(ЖурналОбмена::общий().нужнаКопияКлюча()); }

// --- Activation -----------------------------------------------------------------------------

bool ExchangeWindow::event(QEvent* event) {
    // A message box or dialog of the window's own, and the window coming back from it, are no
    // switch to another window: that would re-check the log (and repeat its message) at once.
    if (event->type() == QEvent::WindowActivate && !m_activating) {
        m_activating = true;
        Form_Activate();
        m_activating = false;
    } else if (event->type() == QEvent::WindowDeactivate && !m_activating && !QApplication::activeModalWidget()) {
        // The switch is only noted here. Form_Activate() re-checks the log at the next activation
        // and clears the flag.
        m_deactivated = true;
    }
    return QMainWindow::event(event);
}

// Call this before показать(), because the activation uses the search up. m_find and m_findZip are
// cleared once the trees are filled, whereas m_путьZip stays and goes with every later command
// through portal().
void ExchangeWindow::задатьПоиск(const QString& find, const QString& findZip) {
    m_find = find;
    m_findZip = findZip;
    m_путьZip = findZip;
}

// The order is "file", "send", "request", "requestGKN", "requestGRP", the same as the keys in
// applyExpandState(). The values wait until an activation that has neither a plan nor a package to
// find, and are then used once.
void ExchangeWindow::задатьРазвернутость(const std::array<bool, 5>& msWQ) { m_msWQ = msWQ; }

// The minimized flag goes first, so that show() brings up a visible window. activateWindow() asks
// for the activation whose event runs Form_Activate().
void ExchangeWindow::показать() {
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void ExchangeWindow::Form_Activate() {
    // An activation takes one of three ways. With a plan to find, the trees are rebuilt; with just
    // a package to find, the packages of the current plan are listed again; with neither, the
    // groups are expanded as asked and the selection stays. The plans are listed here only once,
    // since ПостроитьДерево() appends rows and a second run would double them.
    if (!m_treeBuilt && m_find.isEmpty()) {
        // What the load leaves: the plans listed, none selected.
        m_treeBuilt = true;
        ПостроитьДерево();
    }
    ЖурналОбмена& log = ЖурналОбмена::общий();
    // Back from another window, or with a log that could not be saved (the key may be there now).
    if (m_deactivated || !log.ошибкаСохранения().isEmpty()) {
        // This must come before the toolbar and the status are set, as both show what the log
        // reports after the check.
        log.ЖурналОбменаЗагружен(true);
        m_deactivated = false;
    }
    applyToolbarState();
    showLogState();
    if (!m_find.isEmpty()) {
        rebuildTrees();
        return;
    }
    if (m_findZip.isEmpty()) {
        applyExpandState();
        return;
    }
    m_filling = true;
    m_trFiles->clear();
    m_filling = false;
    m_details->clear();
    if (QTreeWidgetItem* selected = m_trMP->currentItem())
        ПоказатьФайлы(selected);
    // Cleared after the listing, because ПоказатьФайлы() reads it to choose the package.
    m_findZip.clear();
}

// The rows are deleted here, so no QTreeWidgetItem pointer taken earlier may be used after this
// call. Emptying the trees and adding the roots again gives ПостроитьДерево() the bare groups it
// needs.
void ExchangeWindow::rebuildTrees() {
    m_filling = true;
    m_trMP->clear();
    m_trFiles->clear();
    m_filling = false;
    m_details->clear();
    addRoots();
    ПостроитьДерево();
    m_treeBuilt = true;
    // Both searches are cleared only now: ПостроитьДерево() needs the plan, and the listing it
    // starts for the plan found needs the package.
    m_find.clear();
    m_findZip.clear();
    applyToolbarState();
}

// Opens the groups that are marked and never closes one. The reset at the end makes later
// activations leave the groups as the user has set them.
void ExchangeWindow::applyExpandState() {
    if (!m_msWQ)
        return;
    const char* keys[] = {"file", "send", "request", "requestGKN", "requestGRP"};
    for (size_t i = 0; i < std::size(keys); ++i) {
        QTreeWidgetItem* group = группа(QString::fromLatin1(keys[i]));
        if (group && (*m_msWQ)[i] && !group->isExpanded())
            group->setExpanded(true);
    }
    m_msWQ.reset();
}

void ExchangeWindow::closeEvent(QCloseEvent* event) {
    СохранитьПоложениеОкна(this, QStringLiteral("frmExchange"), true);
    // The expansion is read from the tree now, while its rows exist; after the close the window is
    // deleted. A missing group counts as collapsed.
    QTreeWidgetItem* files = m_trMP->topLevelItemCount() > 0 ? m_trMP->topLevelItem(0) : nullptr;
    QTreeWidgetItem* sent = m_trMP->topLevelItemCount() > 1 ? m_trMP->topLevelItem(1) : nullptr;
    ЗаписатьРазвернутостьГрупп(files && files->isExpanded(), sent && sent->isExpanded());
    const auto expanded = [this](const char* key) {
        QTreeWidgetItem* group = группа(QString::fromLatin1(key));
        return group && group->isExpanded();
    };
    // Without the request groups their stored state is left untouched instead of being overwritten
    // with "collapsed".
    if (группа(QStringLiteral("request")))
        ЗаписатьРазвернутостьЗапросов(expanded("request"), expanded("requestGKN"), expanded("requestGRP"));
    QMainWindow::closeEvent(event);
}

// --- The plan tree ----------------------------------------------------------------------------

void ExchangeWindow::ПостроитьДерево() {
    // With the log unavailable the groups keep the plain captions from addRoots() and stay empty.
    // Otherwise rows are appended to what is there, so the caller must start from groups without
    // plans.
    const ДеревоПланов tree = ПостроитьДеревоПланов(m_find);
    if (!tree.журналДоступен)
        return;
    QTreeWidgetItem* groups[] = {m_trMP->topLevelItem(0), m_trMP->topLevelItem(1)};
    QTreeWidgetItem* found = nullptr;
    m_filling = true;
    for (const УзелПлана& node : tree.узлы) {
        // A node whose parent is "send" goes to the second group, and a node with any other parent
        // to the first.
        QTreeWidgetItem* parent = groups[node.родитель == u"send" ? 1 : 0];
        if (!parent)
            continue;
        auto* item = new QTreeWidgetItem(parent, {node.текст});
        item->setData(0, РольКлюча, node.ключ);
        item->setData(0, РольТега, node.тег);
        item->setToolTip(0, node.тег);
        задатьКартинку(item, 18);
        жирный(item, node.жирный);
        if (node.ключ == tree.ключНайденного)
            found = item;
    }
    m_filling = false;
    // The captions before the plan found is shown: viewing its news lowers the count in them.
    if (groups[0])
        groups[0]->setText(0, tree.подписьФайлов());
    if (groups[1])
        groups[1]->setText(0, tree.подписьОтправленных());
    if (QTreeWidgetItem* requests = группа(QStringLiteral("request")))
        requests->setText(0, tree.подписьЗапросов());
    if (QTreeWidgetItem* gkn = группа(QStringLiteral("requestGKN")))
        gkn->setText(0, tree.подписьЗапросовГКН());
    if (QTreeWidgetItem* grp = группа(QStringLiteral("requestGRP")))
        grp->setText(0, tree.подписьЗапросовЕГРП());
    if (found) {
        // As a click on it: its group opens, its packages are listed.
        if (QTreeWidgetItem* group = found->parent(); group && !group->isExpanded())
            group->setExpanded(true);
        // The row becomes current with the handler held back, and the listing is then called
        // directly, so it runs exactly once. The plan has to be current before that, because
        // showPackage() takes the bold face off the current row.
        m_filling = true;
        m_trMP->setCurrentItem(found);
        m_filling = false;
        ПоказатьФайлы(found);
    }
}

void ExchangeWindow::ПоказатьФайлы(QTreeWidgetItem* node) {
    // Shows the packages of a node: the old rows, title and details go first, so a node without a
    // log record, such as one giving a negative номерЗаписи, leaves the right side empty and not
    // with another plan's data.
    if (QTreeWidgetItem* group = node->parent(); group && !group->isExpanded())
        group->setExpanded(true);
    m_filling = true;
    m_trFiles->clear();
    m_filling = false;
    m_packagesFrame->setTitle(QString());
    m_details->clear();
    // The leading :: picks the free function; without it the name would mean this method.
    m_packages = ::ПоказатьФайлы(node->data(0, РольКлюча).toString(), m_findZip);
    if (m_packages.номерЗаписи < 0)
        return;
    m_packagesFrame->setTitle(node->text(0));
    m_filling = true;
    for (qsizetype i = 0; i < m_packages.записи.size(); ++i) {
        const ЗаписьПакета& entry = m_packages.записи[i];
        auto* item = new QTreeWidgetItem(m_trFiles, {entry.текст});
        item->setData(0, РольКлюча, entry.ключ);
        item->setData(0, РольТега, entry.тег);
        // The row number ties the row to m_packages.записи, from which showPackage() and portal()
        // read the entry. Sorting the tree alone is harmless to this link, but changing the list
        // without refilling the tree breaks it.
        item->setData(0, РольНомера, static_cast<int>(i));
        item->setToolTip(0, entry.предупреждение.isEmpty() ? entry.тег : entry.тег + u'\n' + entry.предупреждение);
        задатьКартинку(item, entry.картинка);
        жирный(item, entry.жирный);
        for (const ПолученныйДокумент& document : entry.полученные) {
            auto* child = new QTreeWidgetItem(item, {document.текст});
            child->setData(0, РольКлюча, document.ключ);
            child->setData(0, РольТега, document.тег);
            // Here the number is the position within the package, not an index in m_packages. Code
            // that needs the package must therefore go up to the parent row first.
            child->setData(0, РольНомера, document.позиция);
            child->setToolTip(0, document.тег);
            задатьКартинку(child, 18);
        }
        if (!entry.полученные.isEmpty())
            item->setExpanded(true);
    }
    m_filling = false;
    // A negative value means that no package is to be chosen. Otherwise it serves as the row
    // number, which works because the rows were added in the order of the list.
    if (m_packages.выбрать >= 0) {
        QTreeWidgetItem* chosen = m_trFiles->topLevelItem(m_packages.выбрать);
        m_filling = true;
        m_trFiles->setCurrentItem(chosen);
        m_filling = false;
        showPackage(chosen);
    }
}

void ExchangeWindow::showPackage(QTreeWidgetItem* entry) {
    if (!entry)
        return;
    // A received document shows the details of the package it belongs to.
    QTreeWidgetItem* package = entry->parent() ? entry->parent() : entry;
    const int index = package->data(0, РольНомера).toInt();
    const СведенияПакета details = ::ПоказатьПакет(m_packages, index);
    m_details->show(details.заголовок, details.поля);
    // Read after ::ПоказатьПакет(), so the row shows the entry as that call has left it. The check
    // of the range guards the direct access to the list.
    if (index >= 0 && index < m_packages.записи.size())
        жирный(package, m_packages.записи[index].жирный);
    // When the plan's news are gone, the row and the caption are corrected in place. A rebuild
    // would do the same but lose the rows and the selection being worked with.
    if (details.новостиПланаСняты) {
        if (QTreeWidgetItem* plan = m_trMP->currentItem())
            жирный(plan, false);
        if (QTreeWidgetItem* sent = m_trMP->topLevelItem(1))
            sent->setText(0, ПодписьОтправленныхБезНовости(sent->text(0), НовыхОтправленныхВЖурнале()));
    }
}

void ExchangeWindow::ОткрытьПланУзла() {
    QTreeWidgetItem* node = m_trMP->currentItem();
    // A group has no file, so it is refused in the same way as no selection at all.
    if (!node || КлючГруппы(node->data(0, РольКлюча).toString())) {
        prompter().message(QStringLiteral("Файл межевого плана не выбран."), MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    if (!ЖурналОбмена::общий().ЖурналОбменаЗагружен(true))
        return;
    const QString path = node->data(0, РольТега).toString();
    // isFile() is false for a folder as well as for a missing path, so both end in this message.
    if (!QFileInfo(path).isFile()) {
        prompter().message(QStringLiteral("Невозможно открыть файл, так как он не найден."), MessageButtons::Ok,
                           MessageIcon::Critical);
        return;
    }
    if (m_links.открытьПлан)
        m_links.открытьПлан(path);
    // Brings this window back to the front after the plan has been opened.
    датьФокус();
}

void ExchangeWindow::expandAll(bool expand) {
    QWidget* focused = QApplication::focusWidget();
    // Acts on the tree that has the keyboard focus; with the focus anywhere else the command does
    // nothing.
    QTreeWidget* tree = focused == m_trMP ? m_trMP : focused == m_trFiles ? m_trFiles : nullptr;
    if (!tree)
        return;
    // Painting is off during the change, so the tree is redrawn once at the end and not for each
    // group.
    tree->setUpdatesEnabled(false);
    if (expand)
        tree->expandAll();
    else
        tree->collapseAll();
    tree->setUpdatesEnabled(true);
    tree->setFocus();
}

void ExchangeWindow::planTreeMenu(const QPoint& position) {
    QTreeWidgetItem* node = m_trMP->itemAt(position);
    if (!node)
        return;
    const QString key = node->data(0, РольКлюча).toString();
    if (key != u"requestGKN" && key != u"requestGRP")
        return;
    // portal() reads the kind of the request from the current row, so the row under the mouse must
    // become current before the menu can be used.
    m_trMP->setCurrentItem(node);
    // The position of the signal is relative to the viewport, as itemAt() expects too; mapping it
    // from the tree itself would shift the menu by the frame.
    m_newR->popup(m_trMP->viewport()->mapToGlobal(position));
}

void ExchangeWindow::packageTreeMenu(const QPoint& position) {
    QTreeWidgetItem* node = m_trFiles->itemAt(position);
    // The menu is for received documents, which are child rows; a package row has no parent and
    // gets none.
    if (!node || !node->parent())
        return;
    m_trFiles->setCurrentItem(node);
    // popup() returns at once, so the path is kept in a member until the menu item is chosen and
    // portal() picks it up.
    m_путьДляПоказа = node->data(0, РольТега).toString();
    if (m_путьДляПоказа.isEmpty())
        return;
    m_gr->popup(m_trFiles->viewport()->mapToGlobal(position));
}

// --- Commands ---------------------------------------------------------------------------------

void ExchangeWindow::Toolbar1_ButtonClick(const QString& key) {
    if (key == u"keyHelp") {
        if (m_links.руководство)
            m_links.руководство();
    } else if (key == u"keyParam") {
        if (m_links.настройки)
            m_links.настройки();
    } else if (key == u"keyOpen") {
        ОткрытьПланУзла();
    } else if (key == u"keyExpand" || key == u"keyMinim") {
        expandAll(key == u"keyExpand");
    } else if (key == u"keySend" || key == u"keyRefresh" || key == u"keyDelete" || key == u"keyNewReq") {
        portal(key);
    }
}

void ExchangeWindow::ButtonMenuClick(const QString& key) {
    if (key == u"keyParamM") {
        Toolbar1_ButtonClick(QStringLiteral("keyParam"));
    } else if (key == u"keyRefreshAll" || key == u"keyRefreshZ" || key == u"keyRefreshAll2") {
        portal(key);
    } else if (key == u"keyRepairLog") {
        ЖурналОбмена::общий().ВосстановитьЖурналОбмена();
        // relist() also sets the toolbar anew through rebuildTrees(), and the status comes last so
        // that it describes the log after the repair.
        relist();
        showLogState();
    } else if (key == u"keySaveLogKey") {
        ЖурналОбмена::общий().СохранитьКлючЖурнала();
        showKeyHint();
    } else if (key == u"keyLoadLogKey") {
        if (ЖурналОбмена::общий().ЗагрузитьКлючЖурнала())
            relist();
        // Needed on both outcomes: when no key was loaded, relist() is skipped, yet the state of
        // the log may have to be shown again.
        applyToolbarState();
        showLogState();
    } else if (key == u"РасшифроватьФайл") {
        QString path;
        РасшифроватьФайл(path, false);
    }
}

void ExchangeWindow::portal(const QString& key) {
    ВыборОбмена choice;
    choice.окно = this;
    if (QTreeWidgetItem* node = m_trMP->currentItem()) {
        choice.ключУзла = node->data(0, РольКлюча).toString();
        // For a group just its key is passed on, which is enough for a new request of a kind; the
        // path and the record number are filled for a plan only.
        if (!КлючГруппы(choice.ключУзла)) {
            choice.путьПлана = node->data(0, РольТега).toString();
            choice.номерЗаписи = НомерЗаписиКлюча(choice.ключУзла);
        }
    }
    if (QTreeWidgetItem* entry = m_trFiles->currentItem()) {
        QTreeWidgetItem* package = entry->parent() ? entry->parent() : entry;
        const int index = package->data(0, РольНомера).toInt();
        if (index >= 0 && index < m_packages.записи.size()) {
            choice.позицияКонтейнера = m_packages.записи[index].позицияКонтейнера;
            choice.позицияЭлемента = m_packages.записи[index].позицияЭлемента;
        }
    }
    choice.путьZip = m_путьZip;
    // The callback holds a bare pointer to the window, so it must not be called after the window
    // has been closed.
    choice.статус = [this](const QString& text) { showStatus(text); };
    if (key == u"путь")
        choice.путьДокумента = m_путьДляПоказа;
    // A command that returns true has its result shown by listing everything again, with the same
    // plan and package selected where they are still found.
    if (командыПортала().выполнить(key, choice))
        relist();
}

void ExchangeWindow::relist() {
    // The trees again, as an activation with the plan to find does.
    QTreeWidgetItem* plan = m_trMP->currentItem();
    QTreeWidgetItem* entry = m_trFiles->currentItem();
    if (entry && entry->parent())
        entry = entry->parent();
    // The tags are copied out before rebuildTrees() deletes the rows. A group has no tag, so with
    // a group current the search is empty and the trees come back with no plan selected.
    m_find = plan ? plan->data(0, РольТега).toString() : QString();
    m_findZip = entry ? entry->data(0, РольТега).toString() : QString();
    rebuildTrees();
}

std::optional<std::pair<QString, QString>> ExchangeWindow::выбранныйПакет() const {
    QTreeWidgetItem* entry = m_trFiles->currentItem();
    if (!entry)
        return std::nullopt;
    return std::make_pair(entry->text(0), entry->data(0, РольТега).toString());
}

void ExchangeWindow::датьФокус() {
    показать();
    setFocus();
}
