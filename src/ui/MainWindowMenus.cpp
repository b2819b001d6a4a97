// The menus and the tool strip of the main window, and what each item starts.
#include "ui/MainWindow.h"

#include "ui/ToolPictures.h"
#include "ui/Twips.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {
// Each item keeps its Japanese source, so that a switch of language gives it its text anew.
constexpr const char* kSourceText = "miravelSource";

// Keeps the untranslated text on the action as a dynamic property and shows its translation. Once
// setText has run, the action's own text is already translated and cannot serve as a lookup key,
// so RetranslateMenus reads the property instead. An item whose text bypasses this function keeps
// it through a language switch.
void SetSource(QAction* action, const char* source)
{
    action->setProperty(kSourceText, QByteArray(source));
    action->setText(MainWindow::tr(source));
}

// Adds an item with an empty text and lets SetSource fill it in, so each item made here can be
// translated again later. Leaving out the shortcut passes an empty key sequence, which means no
// shortcut.
QAction* Item(QMenu* menu, const char* source, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(QString());
    SetSource(action, source);
    action->setShortcut(shortcut);
    return action;
}

// A template because the parent is either the menu bar or another menu, and both offer addMenu.
template <class Parent>
QMenu* SubMenu(Parent* parent, const char* source)
{
    QMenu* menu = parent->addMenu(QString());
    // The title a menu shows is the text of its menuAction, so the source goes there;
    // RetranslateMenus then treats titles and items alike.
    SetSource(menu->menuAction(), source);
    return menu;
}

// The language menu's items: each language named in itself, as a person who reads only that
// language looks for it.
QAction* LanguageItem(QMenu* menu, QActionGroup* group, Language language)
{
    // The text is set directly, not through SetSource, so RetranslateMenus finds no source on it
    // and leaves the name as it is.
    QAction* action = menu->addAction(language == Language::Japanese ? QStringLiteral("日本語")
                                                                     : QStringLiteral("English"));
    action->setCheckable(true);
    action->setChecked(CurrentLanguage() == language);
    // ConnectCommands reads this code back through LanguageNamed to learn which language was
    // picked.
    action->setData(LanguageCode(language));
    group->addAction(action);
    return action;
}

// A tool button at its design place in the left column; it never takes the focus from the view.
QToolButton* ToolButton(QWidget* parent, const QIcon& picture, int topTwips)
{
    auto* button = new QToolButton(parent);
    button->setIcon(picture);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(0, Px(topTwips), Px(345), Px(345));
    return button;
}
}  // namespace

// Fills menus_ with the actions that the rest of the window uses. It must run before
// ConnectCommands and before anything calls angleDisplay(), since both dereference these pointers.
// QT_TR_NOOP only marks a literal for translation; the lookup happens in SetSource, in the context
// of MainWindow.
void MainWindow::BuildMenus()
{
    MainMenus& m = menus_;
    QMenu* file = SubMenu(menuBar(), QT_TR_NOOP("ファイル(&F)"));
    // RunMenuShortcut finds a command by comparing Ctrl plus a key with each action's shortcut(),
    // so changing a Ctrl key here also changes what the EXAFS window can hand over.
    m.fileOpen = Item(file, QT_TR_NOOP("開く(&O)"), QKeySequence(Qt::CTRL | Qt::Key_O));
    m.fileSave = Item(file, QT_TR_NOOP("保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m.fileReload = Item(file, QT_TR_NOOP("再読み込み(&U)"), QKeySequence(Qt::CTRL | Qt::Key_U));
    m.fileMerge = Item(file, QT_TR_NOOP("スキャンの平均..."));
    m.fileSaveAscii = Item(file, QT_TR_NOOP("アスキー保存(&A)"), QKeySequence(Qt::CTRL | Qt::Key_A));
    m.fileSaveI = Item(file, QT_TR_NOOP("I保存..."));
    m.fileSaveIo = Item(file, QT_TR_NOOP("Io保存..."));
    m.fileSaveXdi = Item(file, QT_TR_NOOP("XDI保存..."));
    m.fileSavePicture = Item(file, QT_TR_NOOP("画像保存..."));
    file->addSeparator();
    m.filePrint = Item(file, QT_TR_NOOP("印刷(&P)"), QKeySequence(Qt::CTRL | Qt::Key_P));
    m.filePrint->setEnabled(false);  // printing is not offered
    file->addSeparator();
    m.fileQuit = Item(file, QT_TR_NOOP("終了(&X)"));

    QMenu* edit = SubMenu(menuBar(), QT_TR_NOOP("編集(&E)"));
    // Ctrl+Z ends the display range, so the steps of the edit history go on keys the view
    // leaves free: Alt+Backspace and Ctrl+Y, as on the desktops that had no Ctrl+Z, and the
    // Ctrl+Shift+Z of others for the step forward. They act in the EXAFS window as well.
    m.editStepBack = Item(edit, QT_TR_NOOP("元に戻す(&Z)"), QKeySequence(Qt::ALT | Qt::Key_Backspace));
    m.editStepForward = Item(edit, QT_TR_NOOP("やり直し(&Y)"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    // This replaces the whole list, so Ctrl+Y is named again. It stays first because shortcut()
    // returns only the first entry.
    m.editStepForward->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* step : {m.editStepBack, m.editStepForward}) {
        step->setShortcutContext(Qt::ApplicationShortcut);
        // The undo stack signals only changes, so the state that fits an empty stack has to be set
        // by hand; ConnectCommands lets the signals take over from there.
        step->setEnabled(false);
    }
    edit->addSeparator();
    // Restores the point at the cursor through UndoCursorPoint, whichever edit came last; it does
    // not step through the undo stack as the two items above do.
    m.editUndo = Item(edit, QT_TR_NOOP("削除・修正を戻す(&U)"), QKeySequence(Qt::CTRL | Qt::Key_R));
    edit->addSeparator();
    m.editDelete = Item(edit, QT_TR_NOOP("データ点削除(&D)"), QKeySequence(Qt::Key_Delete));
    m.editCorrect = Item(edit, QT_TR_NOOP("修正(&E)"), QKeySequence(Qt::CTRL | Qt::Key_N));
    m.editUseAll = Item(edit, QT_TR_NOOP("全範囲を使用(&A)"));
    m.editCorrAngle = SubMenu(edit, QT_TR_NOOP("角度修正(&M)"));
    m.editCorrAngleManual =
        Item(m.editCorrAngle, QT_TR_NOOP("マニュアル(&M)..."), QKeySequence(Qt::CTRL | Qt::Key_M));
    m.editCorrAngleEdge = Item(m.editCorrAngle, QT_TR_NOOP("吸収端で校正"));
    m.editCorrAngleLast = Item(m.editCorrAngle, QT_TR_NOOP("前回の角度修正を適用"));
    m.editCorrAngleLast->setEnabled(false);  // until a correction has been made in this run
    m.EditCorrAngleFromEncoder = Item(m.editCorrAngle, QT_TR_NOOP("エンコーダ読み→角度"));
    m.EditCorrAngleEncod =
        Item(m.editCorrAngle, QT_TR_NOOP("エンコーダ基準(&E)"), QKeySequence(Qt::CTRL | Qt::Key_E));
    // The encoder commands wait for a file whose format carries encoder readings.
    m.EditCorrAngleFromEncoder->setEnabled(false);
    m.EditCorrAngleEncod->setEnabled(false);

    QMenu* pos = SubMenu(menuBar(), QT_TR_NOOP("位置設定(&D)"));
    m.posEdge = Item(pos, QT_TR_NOOP("吸収端(&D)"), QKeySequence(Qt::CTRL | Qt::Key_D));
    QMenu* chi = SubMenu(pos, QT_TR_NOOP("EXAFS領域(&E)"));
    m.posChiFirst = Item(chi, QT_TR_NOOP("最初(&F)"));
    m.posChiLast = Item(chi, QT_TR_NOOP("最後(&L)"));
    QMenu* used = SubMenu(pos, QT_TR_NOOP("使用範囲(&U)"));
    m.posSaveFirst = Item(used, QT_TR_NOOP("最初(&F)"));
    m.posSaveLast = Item(used, QT_TR_NOOP("最後(&L)"));
    QMenu* disp = SubMenu(pos, QT_TR_NOOP("表示範囲(&V)"));
    m.posDispFirst = Item(disp, QT_TR_NOOP("最初(&F)"));
    m.posDispLast = Item(disp, QT_TR_NOOP("最後(&L)"));

    QMenu* view = SubMenu(menuBar(), QT_TR_NOOP("表示(&V)"));
    m.viewUsedRange = Item(view, QT_TR_NOOP("使用範囲(&U)"));
    m.viewDispRange = Item(view, QT_TR_NOOP("表示範囲(&D)"));
    view->addSeparator();
    // Ctrl+C here, like Ctrl+X below and Ctrl+A for the ASCII export, starts a command of this
    // window and has no clipboard or selection meaning.
    m.viewMeasInfo = Item(view, QT_TR_NOOP("測定条件(&M)"), QKeySequence(Qt::CTRL | Qt::Key_C));
    m.viewExafs = Item(view, QT_TR_NOOP("EXAFS領域拡大(&C)"), QKeySequence(Qt::CTRL | Qt::Key_X));
    view->addSeparator();
    m.viewAngle = Item(view, QT_TR_NOOP("横軸角度表示(&A)"));
    // The check mark is itself the state: angleDisplay() reads it each time. It starts unchecked,
    // so the readout begins with the energy.
    m.viewAngle->setCheckable(true);
    view->addSeparator();
    QMenu* language = SubMenu(view, QT_TR_NOOP("言語(&L)"));
    // An action group is exclusive by default, so checking one language unchecks the other.
    auto* languages = new QActionGroup(language);
    m.viewJapanese = LanguageItem(language, languages, Language::Japanese);
    m.viewEnglish = LanguageItem(language, languages, Language::English);

    QMenu* help = SubMenu(menuBar(), QT_TR_NOOP("ヘルプ(&H)"));
    m.helpUsage = Item(help, QT_TR_NOOP("使い方(&U)"), QKeySequence(Qt::Key_F1));
    m.helpVersion = Item(help, QT_TR_NOOP("バージョン(&V)"));
}

// Walks the actions below the menu bar, nested menus included, and translates each from its stored
// source.
void MainWindow::RetranslateMenus()
{
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        const QByteArray source = action->property(kSourceText).toByteArray();
        // Separators and the language items carry no source, so the property comes back empty and
        // they are skipped.
        if (!source.isEmpty()) action->setText(tr(source.constData()));
    }
    const Language now = CurrentLanguage();
    // setChecked emits toggled but not triggered, so this cannot lead back into SwitchLanguage.
    menus_.viewJapanese->setChecked(now == Language::Japanese);
    menus_.viewEnglish->setChecked(now == Language::English);
}

void MainWindow::SwitchLanguage(Language language)
{
    // Stored before the comparison, so the choice is kept even when it is the language already in
    // use.
    StoreLanguage(language);
    if (language == CurrentLanguage()) return;
    // Every window hears of the change and gives itself its texts anew; the menus are done at
    // once, so that what reads them meanwhile (the usage window) finds the new texts.
    ApplyLanguage(*QCoreApplication::instance(), language);
    RetranslateMenus();
}

// The tops are 345 apart, the height of a button (30 + 345 = 375, 375 + 345 = 720), so the buttons
// stack without a gap. FitViewToAxisTexts takes the strip's right edge from the EXAFS button and
// its bottom from the save button, so the save button must stay the lowest.
void MainWindow::BuildToolStrip()
{
    QWidget* parent = clientArea();
    exafsButton_ = ToolButton(parent, ExafsPicture(), 30);
    quitButton_ = ToolButton(parent, QuitPicture(), 375);
    openButton_ = ToolButton(parent, OpenPicture(), 720);
    saveButton_ = ToolButton(parent, SavePicture(), 1065);
}

// Needs both BuildMenus and BuildToolStrip to have run, as it connects the actions and buttons
// they create.
void MainWindow::ConnectCommands()
{
    const MainMenus& m = menus_;
    // triggered carries a checked flag, which Qt drops for a method that takes no argument.
    auto on = [this](QAction* action, auto command) { connect(action, &QAction::triggered, this, command); };
    on(m.fileOpen, &MainWindow::FileOpen);
    on(m.fileSave, &MainWindow::FileSave);
    on(m.fileReload, &MainWindow::FileReload);
    on(m.fileMerge, &MainWindow::MergeScanFiles);
    on(m.fileSaveAscii, &MainWindow::SaveAscii);
    // SaveIntensity takes a bool, so a direct connection would hand it the checked flag. That is
    // false for a plain item, and both items would then save I; the lambdas pass the intended
    // value.
    connect(m.fileSaveI, &QAction::triggered, this, [this] { SaveIntensity(false); });
    connect(m.fileSaveIo, &QAction::triggered, this, [this] { SaveIntensity(true); });
    on(m.fileSaveXdi, &MainWindow::SaveXdi);
    on(m.fileSavePicture, &MainWindow::SavePlotPicture);
    on(m.fileQuit, &MainWindow::close);
    QUndoStack& steps = doc_.undoStack();
    // The steps go straight to the document's stack; the view follows through the signals
    // connected in FollowDocument.
    connect(m.editStepBack, &QAction::triggered, &steps, &QUndoStack::undo);
    connect(m.editStepForward, &QAction::triggered, &steps, &QUndoStack::redo);
    connect(&steps, &QUndoStack::canUndoChanged, m.editStepBack, &QAction::setEnabled);
    connect(&steps, &QUndoStack::canRedoChanged, m.editStepForward, &QAction::setEnabled);
    on(m.editUndo, &MainWindow::UndoCursorPoint);
    on(m.editDelete, &MainWindow::DeleteCursorPoint);
    on(m.editCorrect, &MainWindow::CorrectCursorPoint);
    on(m.editUseAll, &MainWindow::UseAllPoints);
    on(m.editCorrAngleManual, &MainWindow::CorrectAngleManual);
    on(m.editCorrAngleEdge, &MainWindow::CalibrateOnEdge);
    on(m.editCorrAngleLast, &MainWindow::ApplyLastAngleCorrection);
    on(m.EditCorrAngleFromEncoder, &MainWindow::AnglesFromEncoder);
    on(m.EditCorrAngleEncod, &MainWindow::CorrectAngleByEncoder);
    on(m.posEdge, &MainWindow::MarkEdge);
    on(m.posChiFirst, &MainWindow::MarkChiFirst);
    on(m.posChiLast, &MainWindow::MarkChiLast);
    on(m.posSaveFirst, &MainWindow::MarkSaveFirst);
    on(m.posSaveLast, &MainWindow::MarkSaveLast);
    on(m.posDispFirst, &MainWindow::MarkDispFirst);
    on(m.posDispLast, &MainWindow::MarkDispLast);
    on(m.viewUsedRange, &MainWindow::DrawUsedRange);
    on(m.viewDispRange, &MainWindow::DrawDisplayRange);
    on(m.viewMeasInfo, &MainWindow::ShowMeasInfo);
    on(m.viewExafs, &MainWindow::ShowExafsWindow);
    // Uses toggled, not triggered, so that a check mark set by code also updates the font and the
    // readouts.
    connect(m.viewAngle, &QAction::toggled, this, &MainWindow::AngleDisplayChanged);
    for (QAction* language : {m.viewJapanese, m.viewEnglish}) {
        // The action is captured by value because the loop variable is gone when the lambda runs.
        // The result of LanguageNamed is dereferenced at once, so each item's data must hold a
        // code that LanguageCode produced.
        connect(language, &QAction::triggered, this,
                [this, language] { SwitchLanguage(*LanguageNamed(language->data().toString())); });
    }
    on(m.helpUsage, &MainWindow::ShowUsage);
    on(m.helpVersion, &MainWindow::ShowVersion);

    // The buttons call the methods directly, not the menu actions, so disabling a menu item does
    // not by itself disable its button.
    connect(exafsButton_, &QToolButton::clicked, this, &MainWindow::ShowExafsWindow);
    connect(quitButton_, &QToolButton::clicked, this, &MainWindow::close);
    connect(openButton_, &QToolButton::clicked, this, &MainWindow::FileOpen);
    connect(saveButton_, &QToolButton::clicked, this, &MainWindow::FileSave);
}
