/*
 * Checks how scopes fill and empty the slot of a Service type: a scope puts its value in, and its
 * end brings back what was there before. The clipboard tests tell the values apart by the text
 * current() reads through clipboard(), and by installed(), which is null while nothing is in the
 * slot. The slots are reached through static functions, so a value left behind by one test would
 * be seen by the next; hence the checks for an empty slot after the scopes have ended.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/Clipboard.h"
#include "platform/Prompter.h"
#include "platform/ScriptedPrompter.h"
#include "platform/Service.h"
#include "platform/StatusSink.h"

namespace {
namespace service_test {

// A clipboard that says which one it is.
class NamedClipboard final : public Clipboard {
public:
    // A null counter means the destruction is not counted.
    explicit NamedClipboard(QString name, int* destroyed = nullptr) : m_name(std::move(name)), m_destroyed(destroyed) {}
    ~NamedClipboard() override {
        if (m_destroyed)
            ++*m_destroyed;
    }
    // Writing and clearing do nothing, so the text read is the name given at construction.
    std::optional<QString> text() const override { return m_name; }
    void setText(const QString&) override {}
    void clear() override {}

private:
    QString m_name;
    // Not owned: the counter has to outlive the clipboard, whose destructor writes to it.
    int* m_destroyed;
};

QString current() { return clipboard().text().value_or(QStringLiteral("-")); }

// Installs a clipboard and fails a fatal assertion, as a test body whose check fails.
void installAndFail() {
    // Static, so the object still exists once the function has returned.
    static NamedClipboard leaving(QStringLiteral("leaving"));
    const Service<Clipboard>::Scope scope(leaving);
    // current() is "leaving" here, so the check cannot hold. ASSERT_EQ then returns from the
    // function, and the scope's destructor runs on the way out. The caller looks for the message
    // text.
    ASSERT_EQ(current(), "other") << "(expected to fail)";
}

// The tags are declared without a body: they only make two Service types of one value type differ.
struct HookTag;
using Hook = Service<std::function<int()>, HookTag>;
struct OtherHookTag;
using OtherHook = Service<std::function<int()>, OtherHookTag>;

}  // namespace service_test
}  // namespace

TEST(Service, AScopeInstallsItsValueAndPutsThePreviousOneBack) {
    using namespace service_test;
    EXPECT_EQ(Service<Clipboard>::installed(), nullptr);
    EXPECT_TRUE(dynamic_cast<MemoryClipboard*>(&clipboard())) << "the fallback serves while nothing is installed";
    NamedClipboard outer(QStringLiteral("outer"));
    {
        const Service<Clipboard>::Scope first(outer);
        EXPECT_EQ(current(), "outer");
        {
            // Declared before its scope and so destroyed after it: the slot does not point to a
            // dead object.
            NamedClipboard inner(QStringLiteral("inner"));
            const Service<Clipboard>::Scope second(inner);
            EXPECT_EQ(current(), "inner");
            EXPECT_EQ(Service<Clipboard>::installed(), &inner);
        }
        EXPECT_EQ(current(), "outer");
        {
            // Null hides the outer clipboard instead of leaving it in force.
            const Service<Clipboard>::Scope none(nullptr);
            EXPECT_TRUE(dynamic_cast<MemoryClipboard*>(&clipboard())) << "a scope of nothing gives the fallback";
        }
        EXPECT_EQ(current(), "outer");
    }
    EXPECT_EQ(Service<Clipboard>::installed(), nullptr);
}

TEST(Service, AnExceptionOrAFailedAssertionLeavesNothingBehind) {
    using namespace service_test;
    NamedClipboard leaving(QStringLiteral("leaving"));
    try {
        const Service<Clipboard>::Scope scope(leaving);
        throw std::runtime_error("out of the command");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Service<Clipboard>::installed(), nullptr);
    // A fatal failure returns from the test body: the scope ends there too.
    EXPECT_FATAL_FAILURE(installAndFail(), "expected to fail");
    EXPECT_EQ(Service<Clipboard>::installed(), nullptr);
}

TEST(Service, ScopesEndingOutOfTurnTakeOnlyTheirOwnValueAway) {
    using namespace service_test;
    NamedClipboard first(QStringLiteral("first")), second(QStringLiteral("second"));
    // Held by pointer, so that the scopes can end in an order nested blocks do not allow.
    auto a = std::make_unique<Service<Clipboard>::Scope>(first);
    auto b = std::make_unique<Service<Clipboard>::Scope>(second);
    a.reset();  // the first window closes while the second is still open
    EXPECT_EQ(current(), "second");
    // When b was made, "first" was in the slot, but its scope has ended since. Ending b must
    // therefore leave the slot empty, not bring "first" back.
    b.reset();
    EXPECT_EQ(Service<Clipboard>::installed(), nullptr);
}

TEST(Service, AnOwningScopeDestroysItsValueAndHooksOfOneTypeHaveTheirOwnSlots) {
    using namespace service_test;
    // Declared outside the block, because the owned clipboard counts its destruction as the block
    // ends.
    int destroyed = 0;
    {
        const Service<Clipboard>::Scope owning(std::make_unique<NamedClipboard>(QStringLiteral("owned"), &destroyed));
        EXPECT_EQ(current(), "owned");
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Service<Clipboard>::installed(), nullptr);

    const auto hook = Hook::Scope::holding([] { return 7; });
    // installed() gives a pointer to the function, hence the dereference before the call.
    EXPECT_EQ((*Hook::installed())(), 7);
    EXPECT_EQ(OtherHook::installed(), nullptr);
}

TEST(Service, ServiceScopesEndInReverseOrder) {
    using namespace service_test;
    NamedClipboard a(QStringLiteral("a")), b(QStringLiteral("b"));
    // In force from its construction, with no scope named here, as the checks after clear() show.
    RecordingStatusSink sink;
    {
        ServiceScopes scopes;
        scopes.install<Service<Clipboard>>(a);
        scopes.install<Service<Clipboard>>(b);
        scopes.install<Service<StatusSink>>(std::make_unique<RecordingStatusSink>());
        EXPECT_EQ(current(), "b");
        EXPECT_NE(&statusSink(), &sink);
        // Ending b first gives a back, and ending a then empties the slot. The other order would
        // end them out of turn.
        scopes.clear();
        EXPECT_EQ(Service<Clipboard>::installed(), nullptr);
        EXPECT_EQ(&statusSink(), &sink);
    }
    EXPECT_EQ(&statusSink(), &sink);
}

TEST(Service, ScriptedPrompterInstallsItselfForItsLifetime) {
    // Whatever prompter is in force at the start is remembered, so the test does not depend on
    // which one that is.
    Prompter* before = &prompter();
    {
        ScriptedPrompter outer;
        {
            ScriptedPrompter inner;
            EXPECT_EQ(&prompter(), &inner);
        }
        EXPECT_EQ(&prompter(), &outer);
    }
    EXPECT_EQ(&prompter(), before);
}
