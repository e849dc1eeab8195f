#pragma once

#include <gtest/gtest.h>

#include "model/AddressTypes.h"
#include "model/XmlVersion.h"
#include "platform/ScriptedPrompter.h"

// Type lists as the main window fills them, a scripted prompter and a generation.
class AddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ТипыАдреса() = ТипыАдресаПоколения(2);
        ЗаполнитьТипыАдресаНовые(8);
        УстановитьВерсиюXML(8);
    }
    ScriptedPrompter prompter;
};
