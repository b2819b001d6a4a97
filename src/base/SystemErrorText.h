#pragma once
// The system's reasons for a failed read or write in the program's own words, so that they come
// in the interface language: the system's texts are English whatever the interface speaks.
#include <QFileDevice>
#include <QString>

// The reason for an error number (errno) the system gave; an unknown one is named by its number.
QString SystemErrorText(int systemError);
// The reason a file object gave when it refused a step by itself, without the system's number.
QString FileErrorText(QFileDevice::FileError error);
