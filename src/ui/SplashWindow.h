#pragma once
// The splash window ("Opening" form) shown while the first file is opened; the Help menu shows it
// again as the version window.
#include <QDialog>

class QLabel;

// "Ｘ線吸収スペクトル確認  Miravel/Windows Ver. 0.6.9": the description and major.minor.revision.
QString VersionText();
// "連絡先: " and the maintainer's address.
QString ContactText();

class SplashWindow : public QDialog {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    QLabel* versionLabel() const { return version_; }
    QLabel* contactLabel() const { return contact_; }

private:
    QLabel* version_;
    QLabel* contact_;
};
