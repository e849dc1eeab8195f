#include "platform/ProgramWait.h"

#include "platform/StatusSink.h"

namespace {

// Shows the texts in the status sink, and puts its earlier text back when the wait ends.
class StatusOnlyWait final : public ProgramWait {
public:
    void begin() override { m_before = statusSink().currentStatus(); }
    bool waiting(const QString& text) override {
        if (statusSink().currentStatus() != text)
            statusSink().showStatus(text);
        return true;
    }
    void end() override { statusSink().showStatus(m_before); }

private:
    QString m_before;
};

}  // namespace

template <>
ProgramWait& Service<ProgramWait>::fallback() {
    static StatusOnlyWait wait;
    return wait;
}
