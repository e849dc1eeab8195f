#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "platform/Service.h"

// How attaching to a running MapInfo went.
enum class ПодключениеMapInfo { Подключено, НеЗапущена, Ошибка };

// A conversation with a running MapInfo Professional through its automation object: MapBasic
// expressions evaluated (Eval) and statements executed (Do) on its current selection. A call
// that fails gives nothing (Eval) or false (Do).
class СеансMapBasic {
public:
    virtual ~СеансMapBasic() = default;
    virtual ПодключениеMapInfo Подключить() = 0;
    virtual std::optional<QString> Eval(const QString& expression) = 0;
    virtual bool Do(const QString& statement) = 0;
    // Lets the automation object go (attached again by the next Подключить).
    virtual void Освободить() = 0;
};

// The session of this system: MapInfo does not run here, so there is none unless one was
// installed in Service<ФабрикаСеансовMapBasic> (a backend, or a test's scripted MapInfo).
using ФабрикаСеансовMapBasic = std::function<std::unique_ptr<СеансMapBasic>()>;
std::unique_ptr<СеансMapBasic> СоздатьСеансMapBasic();
