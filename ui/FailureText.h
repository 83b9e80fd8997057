#pragma once

#include <QCoreApplication>
#include <QString>

#include "files/StoreError.h"
#include "scenario/ScenarioConflict.h"

// The window's words for what the scenario library and the file store
// return as values: one sentence each, ready to be translated.
class FailureText {
    Q_DECLARE_TR_FUNCTIONS(FailureText)

public:
    // Why a text cannot be read, or a craft cannot be saved into it.
    static QString Of(const ScenarioConflict& conflict);
    // Why a file could not be read or saved, naming the file.
    static QString Of(const StoreError& error);
};
