#pragma once

#include <QObject>

#include "tools/SchemaNavigation.h"

class CommandWindow;

// The main window as the schema analyser's navigation sees it: its tabs, the plan's section
// instances, the field captions, and the way to a field (the same as the export's problem
// list takes). Lives as long as the window (its child).
class SchemaAnalyserInWindow final : public QObject, public ПланДляСхемы {
public:
    explicit SchemaAnalyserInWindow(CommandWindow& window);

    QList<Вкладка> вкладки() const override;
    bool экземплярЕсть(int раздел, int экземпляр) const override;
    QString надписьПоля(int запись) const override;
    void показатьПоле(int раздел, int экземпляр, int запись) override;
    void выделитьГрафу(int раздел, int экземпляр, int таблица, const QString& надписьГрафы) override;

private:
    CommandWindow& m_window;
};

// Opens the schema analyser on the schema of the plan's generation ("keyXCD"); the status
// bar says "Схема-XSD не открыта." when there is no schema to show.
void ОткрытьАнализаторСхемы(CommandWindow& window, SchemaAnalyserInWindow& link);
