#pragma once

#include <QMainWindow>

#include <functional>
#include <optional>

#include "exchange/ExchangeOpening.h"
#include "exchange/PackageList.h"

class ExchangeDetails;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// What the exchange window needs of the main window.
struct СвязиОкнаОбмена {
    // Opens a plan in the main editor (the save question first; nothing on Cancel).
    std::function<void(const QString& path)> открытьПлан;
    // The settings dialog (keyParam, keyParamM).
    std::function<void()> настройки;
    // The user manual (keyHelp).
    std::function<void()> руководство;
};

// frmExchange, "Обмен информацией с Росреестром": the plans the exchange log knows (trMP), the
// packages and received documents of the selected plan (trFiles) and the details of the
// selected entry. One modeless instance, made at each opening and gone when closed (its
// placement and the expand state of its groups are kept). The portal's commands go through
// командыПортала().
// The opener's interface under an ASCII name, as moc needs for a base class.
using ExchangeWindowCalls = ОкноОбмена;

class ExchangeWindow : public QMainWindow, public ExchangeWindowCalls {
    Q_OBJECT
public:
    // The loaded window, nullptr when none.
    static ExchangeWindow* loaded();
    // The loaded window, made (and loaded) over `owner` when there is none.
    static ExchangeWindow& load(QWidget* owner, const СвязиОкнаОбмена& links);

    ~ExchangeWindow() override;

    // ОкноОбмена
    void задатьПоиск(const QString& find, const QString& findZip) override;
    void задатьРазвернутость(const std::array<bool, 5>& msWQ) override;
    void показать() override;
    void Form_Activate() override;
    void Toolbar1_ButtonClick(const QString& key) override;
    std::optional<std::pair<QString, QString>> выбранныйПакет() const override;
    void датьФокус() override;

    // The drop-down items (ButtonMenuClick), by key.
    void ButtonMenuClick(const QString& key);

    QTreeWidget* planTree() const { return m_trMP; }
    QTreeWidget* packageTree() const { return m_trFiles; }
    ExchangeDetails* details() const { return m_details; }
    QToolBar* toolbar() const { return m_toolbar; }
    QAction* button(const QString& key) const;
    QAction* menuItem(const QString& key) const;
    QLabel* statusPanel() const { return m_status; }
    // The hint to keep a copy of the log's key, with its command; hidden when none is needed.
    QWidget* keyHint() const { return m_keyHint; }
    QGroupBox* packagesFrame() const { return m_packagesFrame; }
    QMenu* showInFolderMenu() const { return m_gr; }
    QMenu* newRequestMenu() const { return m_newR; }
    QString find() const { return m_find; }
    QString findZip() const { return m_findZip; }
    bool deactivated() const { return m_deactivated; }
    QString pathToShow() const { return m_путьДляПоказа; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ExchangeWindow(QWidget* owner, const СвязиОкнаОбмена& links);

    void buildToolbar();
    void applyToolbarState();
    void addRoots();
    // A group node of the plan tree by its key ("file", "send", "request", "requestGKN",
    // "requestGRP"); nullptr when the tree has none.
    QTreeWidgetItem* группа(const QString& key) const;
    void ПостроитьДерево();
    void ПоказатьФайлы(QTreeWidgetItem* node);
    void showPackage(QTreeWidgetItem* entry);
    void ОткрытьПланУзла();
    void expandAll(bool expand);
    void applyExpandState();
    // Both trees listed again for m_find and m_findZip, which are used up.
    void rebuildTrees();
    void portal(const QString& key);
    void relist();
    void planTreeMenu(const QPoint& position);
    void packageTreeMenu(const QPoint& position);
    void showStatus(const QString& text);
    // The status line of the log's state: not open, not saved, the portal out of reach, or its
    // last update; and the hint to keep a copy of the log's key.
    void showLogState();
    void showKeyHint();

    СвязиОкнаОбмена m_links;
    QToolBar* m_toolbar;
    QLabel* m_status;
    QWidget* m_keyHint;
    QSplitter* m_split;
    QSplitter* m_rightSplit;
    QGroupBox* m_plansFrame;
    QGroupBox* m_packagesFrame;
    QTreeWidget* m_trMP;
    QTreeWidget* m_trFiles;
    ExchangeDetails* m_details;
    QMenu* m_gr;
    QMenu* m_newR;

    QString m_find;
    QString m_findZip;
    // The plan's ZIP package as last handed over (kept for the portal's commands).
    QString m_путьZip;
    std::optional<std::array<bool, 5>> m_msWQ;
    bool m_deactivated = false;
    QString m_путьДляПоказа;
    СписокПакетов m_packages;
    // Set while the trees are filled by the program: selections then are not clicks.
    bool m_filling = false;
    bool m_activating = false;
    bool m_proportioned = false;
    bool m_treeBuilt = false;
};
