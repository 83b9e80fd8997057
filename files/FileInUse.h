#pragma once

#include <QString>

// Whether another program holds the file at `path` open in a way that keeps
// it from being replaced or deleted. Windows refuses to replace such a file
// (a sharing violation), where Linux replaces any file whoever has it open,
// so on Linux the answer is always no.
bool HeldOpenElsewhere(const QString& path);
