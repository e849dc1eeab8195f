#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "mainwindow/widgets/PlanFileCommands.h"

#include "app/Globals.h"
#include "app/UserFolders.h"
#include "editor/CommandRegistry.h"
#include "editor/EditorPlanEnvironment.h"
#include "editor/widgets/CommandBar.h"
#include "editor/widgets/CommandWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "planfile/NewPlan.h"
#include "planfile/PlanCommands.h"
#include "planfile/PlanReader.h"
#include "planfile/RecentFiles.h"
#include "planfile/TemplatePlans.h"

namespace {

const QString кПунктПоследнего = QStringLiteral("recentPlan");

// Raises ИдетСозданиеПлана for its lifetime and gives back the state it found.
class CreatingPlan {
public:
    CreatingPlan() : m_before(ИдетСозданиеПлана) { ИдетСозданиеПлана = true; }
    ~CreatingPlan() { ИдетСозданиеПлана = m_before; }
    CreatingPlan(const CreatingPlan&) = delete;
    CreatingPlan& operator=(const CreatingPlan&) = delete;

private:
    bool m_before;
};

QString plansFolder() { return ПапкаПрограммы() + u'/' + ПапкаПланов; }

// The example plan of the plans folder: "План 1_2017.vmr", the plan of generation 8.
QString examplePlan() {
    return plansFolder() + u'/' + ИмяПланаПоУмолчанию + QStringLiteral(" 1_2017.") + РасширениеПлана.toLower();
}

// A menu caption shows "&" as written.
QString menuCaption(const QString& text) { return QString(text).replace(u'&', QStringLiteral("&&")); }

}  // namespace

// The editor's plan environment with the main window's caption, plan name box, recent-plan
// menu and floating cell editors.
class PlanFileCommands::WindowEnvironment : public EditorPlanEnvironment {
public:
    WindowEnvironment(PlanFileCommands& commands, CommandWindow& window)
        : EditorPlanEnvironment(window.editorEngine()), m_commands(commands), m_window(window) {}

    void ЗаголовокОкна() override { m_commands.ПоказатьИмяПлана(); }
    void УбратьКомбо() override { m_window.sectionEditor()->hideFloatingEditors(); }
    void ПоказатьПоследниеФайлы(const QStringList& entries) override { m_commands.ПоказатьПоследниеФайлы(entries); }
    // The folder of the open dialog is kept with the user's other folders, as the user left it.
    QString ПапкаПланаПоследняя() const override { return папкиПользователя().ПапкаПланаПоследняя; }
    void ЗапомнитьПапкуПланов(const QString& folder) override { папкиПользователя().ПапкаПланаПоследняя = folder; }

private:
    PlanFileCommands& m_commands;
    CommandWindow& m_window;
};

PlanFileCommands::PlanFileCommands(CommandWindow& window, CommandBar& bar)
    : m_window(window), m_bar(bar), m_environment(std::make_unique<WindowEnvironment>(*this, window)) {
    создатьКнопки();

    // The recent plans, from the first stored entry up to the first empty one.
    QStringList entries;
    for (const QString& entry : ПоследниеФайлы::Прочитать()) {
        if (entry.isEmpty())
            break;
        entries << entry;
    }
    if (!entries.isEmpty())
        ПоказатьПоследниеФайлы(entries);

    // TextFile: a name the user types is the plan's name, which the save command takes.
    // The box shows at most 250 characters: a longer name set by a command stays whole in
    // the plan's state while the box shows its beginning.
    m_window.следитьЗаИменемПлана([this](const QString& text) {
        if (!m_showingName)
            m_environment->план().файл().TextFile = text;
        m_window.ЗаголовокОкна();
    });
}

PlanFileCommands::~PlanFileCommands() = default;

СредаПлана& PlanFileCommands::environment() { return *m_environment; }

void PlanFileCommands::создатьКнопки() {
    // The buttons and menus are the window's command table; these commands take their keys.
    CommandBar& bar = m_bar;
    m_new = bar.button(QStringLiteral("New"));
    m_open = bar.button(QStringLiteral("Open"));
    m_save = bar.button(QStringLiteral("Save"));
    m_openMenu = bar.menu(QStringLiteral("Open"));
    m_saveMenu = bar.menu(QStringLiteral("Save"));
    m_designedOpenItems = static_cast<int>(m_openMenu->actions().size());

    CommandRegistry& commands = m_window.commands();
    for (const char* key : {"New", "Open", "Save"})
        commands.зарегистрировать(QString::fromLatin1(key), [this, key] { ButtonClick(QString::fromLatin1(key)); });
    commands.зарегистрировать(QStringLiteral("SaveAs"), [this] {
        КомандыПлана::СохранитьКак(*m_environment);
        послеКоманды();
    });
    // After every drop-down click: a recent plan of the Open menu opens.
    bar.setAfterMenuClick([this](QAction* item) { ButtonMenuClick(item); });
}

QAction* PlanFileCommands::button(const QString& key) const {
    if (key == u"New")
        return m_new;
    if (key == u"Open")
        return m_open;
    if (key == u"Save")
        return m_save;
    return nullptr;
}

QMenu* PlanFileCommands::menu(const QString& key) const {
    if (key == u"Open")
        return m_openMenu;
    if (key == u"Save")
        return m_saveMenu;
    return nullptr;
}

int PlanFileCommands::ЧислоПунктовОткрыть() const { return m_designedOpenItems; }

QList<QAction*> PlanFileCommands::recentItems() const {
    QList<QAction*> items;
    for (QAction* item : m_openMenu->actions())
        if (item->objectName() == кПунктПоследнего)
            items << item;
    return items;
}

QStringList PlanFileCommands::recentPlans() const {
    QStringList entries;
    for (const QAction* item : recentItems())
        entries << item->data().toString();
    return entries;
}

bool PlanFileCommands::ButtonClick(const QString& key) {
    СредаПлана& env = *m_environment;
    if (key == u"New") {
        // The notice for the older generations comes while the new plan is still being made.
        CreatingPlan creating;
        СоздатьФайл(env);
        if (env.ВерсияXML() != 8)
            env.ПредупредитьОНовойВерсииXML();
    } else if (key == u"Open") {
        КомандыПлана::ОткрытьПланИзДиалога(env);
    } else if (key == u"Save") {
        // A cell being edited gives its text to the plan before the plan is written.
        env.УбратьКомбо();
        КомандыПлана::СохранитьПлан(env);
    } else {
        return false;
    }
    послеКоманды();
    return true;
}

void PlanFileCommands::ButtonMenuClick(QAction* item) {
    if (!item)
        return;
    СредаПлана& env = *m_environment;
    // A recent plan: an item of the Open menu after its designed items and the separator.
    if (item->parent() != m_openMenu)
        return;
    const qsizetype position = m_openMenu->actions().indexOf(item) + 1;
    if (position <= m_designedOpenItems + 1)
        return;
    const QString entry = item->data().toString().trimmed();
    if (entry.isEmpty())
        return;
    КомандыПлана::ОткрытьПоследний(env, entry);
    послеКоманды();
}

void PlanFileCommands::НовыйПланПриЗагрузке() {
    CreatingPlan creating;
    // Nothing is asked at the load: the plan the window starts with has no changes.
    currentPlan().УстановитьПланИзменен(false);
    СоздатьФайл(*m_environment);
}

bool PlanFileCommands::ЗакрытиеРазрешено() {
    m_environment->УбратьКомбо();
    if (!currentPlan().ПланИзменен())
        return true;
    const Answer answer = КомандыПлана::СохранитьСпросить(*m_environment);
    ПоказатьИмяПлана();
    return answer != Answer::Cancel;
}

void PlanFileCommands::ПерваяАктивация() {
    if (m_activated)
        return;
    m_activated = true;
    открытьНачальныйПлан();
    if (m_startTips)
        m_startTips();
}

void PlanFileCommands::открытьНачальныйПлан() {
    if (!m_startPlan.isEmpty()) {
        открыть(std::exchange(m_startPlan, QString()));
        return;
    }
    // The generation-8 template shares the example plan's name: while it is the blank template
    // the program wrote, there is no example to show, and the new plan of the load stays
    // (with its free name and remembered values).
    const QString example = examplePlan();
    if (!QFileInfo(example).isFile() || ШаблоныПланов::ЭтоНетронутыйШаблон(example))
        return;
    CreatingPlan creating;
    открыть(example);
}

void PlanFileCommands::setStartPlan(const QString& path) {
    if (path.isEmpty())
        return;
    if (!m_activated) {
        m_startPlan = path;
        return;
    }
    QPointer<QWidget> window(m_window.окно());
    QTimer::singleShot(0, m_window.окно(), [this, window, path] {
        if (window)
            открыть(path);
    });
}

void PlanFileCommands::открыть(const QString& path) {
    bool force = false;
    ЧтениеПлана::Открыть(*m_environment, path, force);
    КомандыПлана::ПослеОткрытия(*m_environment, path);
    послеКоманды();
}

bool PlanFileCommands::ОткрытьСоСтороны(const QString& path) {
    if (КомандыПлана::СохранитьСпросить(*m_environment) == Answer::Cancel) {
        ПоказатьИмяПлана();
        return false;
    }
    {
        CreatingPlan creating;
        открыть(path);
    }
    return true;
}

void PlanFileCommands::послеКоманды() {
    ПоказатьИмяПлана();
    if (m_settled && !currentPlan().ПланИзменен())
        m_settled();
}

void PlanFileCommands::ПоказатьИмяПлана() {
    const QString name = m_environment->план().файл().TextFile;
    if (m_window.текстИмениПлана() != name) {
        m_showingName = true;
        m_window.показатьТекстИмениПлана(name);
        m_showingName = false;
    }
    m_window.ЗаголовокОкна();
}

void PlanFileCommands::ПоказатьПоследниеФайлы(const QStringList& entries) {
    const QList<QAction*> items = m_openMenu->actions();
    for (qsizetype i = m_designedOpenItems; i < items.size(); ++i) {
        m_openMenu->removeAction(items[i]);
        delete items[i];
    }
    m_openMenu->addSeparator();
    for (const QString& entry : ПоследниеФайлы::ПунктыМеню(entries)) {
        QAction* item = m_openMenu->addAction(menuCaption(entry));
        item->setObjectName(кПунктПоследнего);
        item->setData(entry);
    }
}
