#pragma once

#include <QString>

#include <optional>

#include "editor/EditDispatch.h"

// The special editors that the edit command (`Редактирование`) opens, each behind the
// interface its subsystem implements. The call names its target through the decision
// (value and display fields, or grid element and row) instead of window captions. Until a
// subsystem installs its editor, the command answers with the shared "not available yet"
// line.

// The address dialog frmAdres in modes 1, 2 and 4: the address XML and its display text on
// OK, nothing when cancelled. The command writes the result back (ЗаписатьАдрес).
class РедакторАдреса {
public:
    struct Результат {
        QString xml;    // АдресXMLРезультат
        QString текст;  // АдресТекст
    };
    virtual ~РедакторАдреса() = default;
    virtual std::optional<Результат> открыть(const QString& исходный, int режим) = 0;
};

// The sub-document editor frmMDMulti for a field, a table row or the settings: it writes
// its result into the plan itself; true when confirmed.
class РедакторПоддокумента {
public:
    virtual ~РедакторПоддокумента() = default;
    virtual bool открыть(const РешениеРедактирования& decision, bool itsCopy) = 0;
};
