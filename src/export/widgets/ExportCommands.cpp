#include "export/widgets/ExportCommands.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

ExportCommands::ExportCommands(QToolBar* toolBar, QMenu* saveMenu, const PlanDocument& plan) : m_exports(plan) {
    УстановитьПоказЗамечаний(&m_window);
    auto command = [this](const char* key, const QString& text, qint16 kind, QObject* parent) {
        auto* action = new QAction(text, parent);
        action->setObjectName(QString::fromLatin1(key));
        QObject::connect(action, &QAction::triggered, action, [this, kind] {
            qint16 вид = kind;
            экспортXMLvibor(вид, m_exports);
        });
        m_actions << action;
        return action;
    };
    if (toolBar) {
        QAction* main = command("keyVVMR", QStringLiteral("Выгрузить в XML..."), 0, toolBar);
        main->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton));
        main->setToolTip(QStringLiteral("Выгрузить в XML..."));
        auto* menu = new QMenu(toolBar);
        menu->addAction(command("keyVVMRM", QStringLiteral("Выгрузить в XML межевой план..."), 0, menu));
        menu->addAction(command("keyVKPT", QStringLiteral("Выгрузить в XML схему ЗУ на КПТ..."), 1, menu));
        m_button = new QToolButton(toolBar);
        m_button->setObjectName(QStringLiteral("keyVVMR"));
        m_button->setDefaultAction(main);
        m_button->setMenu(menu);
        m_button->setPopupMode(QToolButton::MenuButtonPopup);
        m_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toolBar->addWidget(m_button);
    }
    if (saveMenu) {
        saveMenu->addSeparator();
        saveMenu->addAction(command("all_InXML", QStringLiteral("Выгрузить в XML..."), 0, saveMenu));
    }
}

ExportCommands::~ExportCommands() {
    if (ТекущийПоказЗамечаний() == &m_window)
        УстановитьПоказЗамечаний(nullptr);
}

QAction* ExportCommands::action(const QString& key) const {
    for (QAction* a : m_actions)
        if (a->objectName() == key)
            return a;
    return nullptr;
}
