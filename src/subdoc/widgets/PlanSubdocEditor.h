#pragma once

#include "editor/EditorOpeners.h"

class QWidget;

// The sub-document editor as the main window's edit command opens it: a field or a table row
// of the plan (its owner the plan, through PlanSubdocOwner), or the settings dialog (tabs
// "Настройки" and "Отправка", no owner). The window is shown modally over `window`.
class РедакторПоддокументовПлана final : public РедакторПоддокумента {
public:
    explicit РедакторПоддокументовПлана(QWidget* window) : m_window(window) {}
    bool открыть(const РешениеРедактирования& decision, bool itsCopy) override;

private:
    QWidget* m_window;
};
