#pragma once
// The menu items of the main window, by the command each starts.
class QAction;
class QMenu;

struct MainMenus {
    // ファイル(&F)
    QAction* fileOpen = nullptr;
    QAction* fileSave = nullptr;
    QAction* fileReload = nullptr;
    QAction* fileMerge = nullptr;  // スキャンの平均...: several scans averaged into a new spectrum
    QAction* fileSaveAscii = nullptr;
    QAction* fileSaveI = nullptr;
    QAction* fileSaveIo = nullptr;
    QAction* fileSaveXdi = nullptr;
    QAction* fileSavePicture = nullptr;
    QAction* filePrint = nullptr;
    QAction* fileQuit = nullptr;
    // 編集(&E)
    QAction* editStepBack = nullptr;     // 元に戻す: the last edit of the document taken back
    QAction* editStepForward = nullptr;  // やり直し: made again
    QAction* editUndo = nullptr;
    QAction* editDelete = nullptr;
    QAction* editCorrect = nullptr;
    QAction* editUseAll = nullptr;
    QMenu* editCorrAngle = nullptr;
    QAction* editCorrAngleManual = nullptr;
    QAction* editCorrAngleEdge = nullptr;  // 吸収端で校正: the manual dialog filled in from the edge
    QAction* editCorrAngleLast = nullptr;  // 前回の角度修正を適用: the last correction once more
    QAction* EditCorrAngleFromEncoder = nullptr;
    QAction* EditCorrAngleEncod = nullptr;
    // 位置設定(&D)
    QAction* posEdge = nullptr;
    QAction* posChiFirst = nullptr;
    QAction* posChiLast = nullptr;
    QAction* posSaveFirst = nullptr;
    QAction* posSaveLast = nullptr;
    QAction* posDispFirst = nullptr;
    QAction* posDispLast = nullptr;
    // 表示(&V)
    QAction* viewUsedRange = nullptr;
    QAction* viewDispRange = nullptr;
    QAction* viewMeasInfo = nullptr;
    QAction* viewExafs = nullptr;
    QAction* viewAngle = nullptr;
    // 言語(&L): the interface language, switched at once and remembered for the next start
    QAction* viewJapanese = nullptr;
    QAction* viewEnglish = nullptr;
    // ヘルプ(&H)
    QAction* helpUsage = nullptr;
    QAction* helpVersion = nullptr;
};
