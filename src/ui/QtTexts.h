#pragma once
// Qt's own texts (the labels of the file dialogs) in Japanese, as the rest of the program speaks.
class QCoreApplication;

// Loads Qt's Japanese translation when the system has it; otherwise Qt's texts stay as they are.
void InstallJapaneseQtTexts(QCoreApplication& app);
