<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AngleCorrectionDialog</name>
    <message>
        <source>校正は参照（金属箔のみ、または試料と同時に測った参照チャンネル）で行います。表の値は元素の吸収端なので、化合物の吸収端で校正すると誤りになります。</source>
        <translation>Calibrate on a reference: a metal foil alone, or a reference channel measured with the sample. The table holds the elements&apos; edges, so calibrating a compound&apos;s own edge on it would be wrong.</translation>
    </message>
</context>
<context>
    <name>AsciiFile</name>
    <message>
        <source>XASファイルアスキー保存中</source>
        <translation>Saving the XAS file as ASCII</translation>
    </message>
    <message>
        <source>アスキー出力ファイル</source>
        <translation>ASCII output file</translation>
    </message>
    <message>
        <source>エネルギーを横軸 (.TXT)|*.TXT|角度(θ)を横軸 (.TXT)|*.TXT</source>
        <translation>Photon energy as x axis (.TXT)|*.TXT|Bragg angle (θ) as x axis (.TXT)|*.TXT</translation>
    </message>
</context>
<context>
    <name>ChannelChoice</name>
    <message>
        <source>Ch.%1 透過</source>
        <translation>Ch.%1 transmission</translation>
    </message>
    <message>
        <source>Ch.%1 蛍光</source>
        <translation>Ch.%1 fluorescence</translation>
    </message>
    <message>
        <source>Ch.%1 収量</source>
        <translation>Ch.%1 electron yield</translation>
    </message>
    <message>
        <source>Ch. %1 不明</source>
        <translation>Ch. %1 unknown</translation>
    </message>
</context>
<context>
    <name>ChannelDialog</name>
    <message>
        <source>参照(&amp;R)</source>
        <translation>&amp;Reference</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>ErrorCode</name>
    <message>
        <source>異常なデータです。</source>
        <translation>The data are not valid.</translation>
    </message>
</context>
<context>
    <name>IntensityFile</name>
    <message>
        <source>Io出力ファイル</source>
        <translation>Io output file</translation>
    </message>
    <message>
        <source>Io強度 (.XA0)|*.XA0|All Files|*.*</source>
        <translation>Io intensity (.XA0)|*.XA0|All Files|*.*</translation>
    </message>
    <message>
        <source>Io保存条件</source>
        <translation>Io export settings</translation>
    </message>
    <message>
        <source>I 出力ファイル</source>
        <translation>I output file</translation>
    </message>
    <message>
        <source>I 強度 (.XAI)|*.XAI|All Files|*.*</source>
        <translation>I intensity (.XAI)|*.XAI|All Files|*.*</translation>
    </message>
    <message>
        <source>I 保存条件</source>
        <translation>I export settings</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>スキャンの平均...</source>
        <translation>Merge scans...</translation>
    </message>
    <message>
        <source>吸収端で校正</source>
        <translation>Calibrate on the edge</translation>
    </message>
    <message>
        <source>前回の角度修正を適用</source>
        <translation>Apply the last angle correction</translation>
    </message>
</context>
<context>
    <name>MeasuredDataWindow</name>
    <message>
        <source>データ中の吸収端 %1 eV</source>
        <translation>edge in the data %1 eV</translation>
    </message>
</context>
<context>
    <name>MergeWindow</name>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>吸収端/eV</source>
        <translation>Edge/eV</translation>
    </message>
    <message>
        <source>シフト/eV</source>
        <translation>Shift/eV</translation>
    </message>
    <message>
        <source>平均に使用</source>
        <translation>Averaged</translation>
    </message>
    <message>
        <source>微分を表示(&amp;D)</source>
        <translation>Show &amp;derivative</translation>
    </message>
    <message>
        <source>自動位置合わせ(&amp;A)</source>
        <translation>&amp;Align automatically</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ParamFile</name>
    <message>
        <source>パラメータファイル %1 がありません。</source>
        <translation>The parameter file %1 is missing.</translation>
    </message>
    <message>
        <source>パラメータファイルの入ったディスクをセットして下さい。</source>
        <translation>Please insert the disk that holds the parameter files.</translation>
    </message>
    <message>
        <source>%1 が異常です。</source>
        <translation>%1 is not a valid parameter file.</translation>
    </message>
    <message>
        <source>プログラムを終了します。</source>
        <translation>The program will now close.</translation>
    </message>
    <message>
        <source>パラメータファイル読み込みエラー</source>
        <translation>Parameter file read error</translation>
    </message>
    <message>
        <source>パラメータファイル読み込み</source>
        <translation>Reading a parameter file</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>ファイル %1 に書き込めません。%2</source>
        <translation>The file %1 cannot be written. %2</translation>
    </message>
    <message>
        <source>ディスクがいっぱいです。ファイル %1 は保存されていません。</source>
        <translation>The disk is full. The file %1 has not been saved.</translation>
    </message>
    <message>
        <source>保存先への書き込みが許可されていません。</source>
        <translation>Writing to that location is not permitted.</translation>
    </message>
    <message>
        <source>保存先のフォルダがありません。</source>
        <translation>The destination folder does not exist.</translation>
    </message>
    <message>
        <source>同じ名前のフォルダがあります。</source>
        <translation>A folder of the same name exists.</translation>
    </message>
    <message>
        <source>理由: %1</source>
        <translation>Reason: %1</translation>
    </message>
    <message>
        <source>保存先のフォルダがあるか、書き込みが許可されているかを確かめてください。</source>
        <translation>Check that the destination folder exists and that writing to it is permitted.</translation>
    </message>
</context>
<context>
    <name>SpectrumDocument</name>
    <message>
        <source>データ点削除</source>
        <translation>Delete point</translation>
    </message>
    <message>
        <source>修正</source>
        <translation>Correct point</translation>
    </message>
    <message>
        <source>削除・修正を戻す</source>
        <translation>Restore point</translation>
    </message>
    <message>
        <source>データ点移動</source>
        <translation>Nudge point</translation>
    </message>
    <message>
        <source>χ移動</source>
        <translation>Nudge χ</translation>
    </message>
    <message>
        <source>χ修正</source>
        <translation>Correct χ</translation>
    </message>
    <message>
        <source>χを戻す</source>
        <translation>Restore χ</translation>
    </message>
    <message>
        <source>吸収端</source>
        <translation>Absorption edge</translation>
    </message>
    <message>
        <source>EXAFS領域 最初</source>
        <translation>EXAFS region start</translation>
    </message>
    <message>
        <source>EXAFS領域 最後</source>
        <translation>EXAFS region end</translation>
    </message>
    <message>
        <source>表示範囲 最初</source>
        <translation>Display range start</translation>
    </message>
    <message>
        <source>表示範囲 最後</source>
        <translation>Display range end</translation>
    </message>
    <message>
        <source>使用範囲 最初</source>
        <translation>Used range start</translation>
    </message>
    <message>
        <source>使用範囲 最後</source>
        <translation>Used range end</translation>
    </message>
    <message>
        <source>全範囲を使用</source>
        <translation>Use all points</translation>
    </message>
    <message>
        <source>分光器角度修正</source>
        <translation>Monochromator angle correction</translation>
    </message>
    <message>
        <source>エンコーダ読み→角度</source>
        <translation>Encoder readings as angles</translation>
    </message>
    <message>
        <source>エンコーダ基準</source>
        <translation>Encoder-referenced correction</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>ディスクに空きがありません。</source>
        <translation>No space is left on the disk.</translation>
    </message>
    <message>
        <source>ディスクの割り当てを使い切りました。</source>
        <translation>The disk quota is used up.</translation>
    </message>
    <message>
        <source>許可されていません。</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>読み取り専用の場所です。</source>
        <translation>The location is read-only.</translation>
    </message>
    <message>
        <source>ファイルかフォルダがありません。</source>
        <translation>No such file or folder.</translation>
    </message>
    <message>
        <source>パスの途中にフォルダでないものがあります。</source>
        <translation>A part of the path is not a folder.</translation>
    </message>
    <message>
        <source>フォルダです。</source>
        <translation>It is a folder.</translation>
    </message>
    <message>
        <source>ファイル名が長すぎます。</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>パスのシンボリックリンクが多すぎます。</source>
        <translation>The path has too many symbolic links.</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます。</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>装置の読み書きに失敗しました。</source>
        <translation>The device failed to read or write (input/output error).</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます。</source>
        <translation>Too many files are open.</translation>
    </message>
    <message>
        <source>ファイルが使用中です。</source>
        <translation>The file is in use.</translation>
    </message>
    <message>
        <source>同じ名前のものがあります。</source>
        <translation>Something of the same name exists.</translation>
    </message>
    <message>
        <source>メモリが足りません。</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>このファイルには使えない名前か操作です。</source>
        <translation>The name or the operation is not valid for this file.</translation>
    </message>
    <message>
        <source>装置がありません。</source>
        <translation>The device is not available.</translation>
    </message>
    <message>
        <source>いまは使えません。あとでやり直してください。</source>
        <translation>Temporarily unavailable. Please try again later.</translation>
    </message>
    <message>
        <source>中断されました。</source>
        <translation>Interrupted.</translation>
    </message>
    <message>
        <source>ネットワーク上のファイルが見えなくなりました。</source>
        <translation>The file on the network can no longer be reached.</translation>
    </message>
    <message>
        <source>別のディスクへは移せません。</source>
        <translation>It cannot be moved to another disk.</translation>
    </message>
    <message>
        <source>システムのエラー %1</source>
        <translation>System error %1</translation>
    </message>
    <message>
        <source>読み込みに失敗しました。</source>
        <translation>Reading failed.</translation>
    </message>
    <message>
        <source>書き込みに失敗しました。</source>
        <translation>Writing failed.</translation>
    </message>
    <message>
        <source>開けませんでした。</source>
        <translation>It could not be opened.</translation>
    </message>
    <message>
        <source>システムの資源が足りません。</source>
        <translation>The system is out of resources.</translation>
    </message>
    <message>
        <source>書いたファイルを目的の名前にできませんでした。</source>
        <translation>The written file could not be given its final name.</translation>
    </message>
    <message>
        <source>ファイルを消せませんでした。</source>
        <translation>The file could not be removed.</translation>
    </message>
    <message>
        <source>ファイルの大きさを変えられませんでした。</source>
        <translation>The file could not be resized.</translation>
    </message>
    <message>
        <source>ファイル内の位置を移せませんでした。</source>
        <translation>The position in the file could not be changed.</translation>
    </message>
    <message>
        <source>ファイルを複写できませんでした。</source>
        <translation>The file could not be copied.</translation>
    </message>
    <message>
        <source>書き込みか読み込みに失敗しました。</source>
        <translation>Reading or writing failed.</translation>
    </message>
</context>
<context>
    <name>XasFile</name>
    <message>
        <source>吸収スペクトル (.XAS)|*.XAS|All Files|*.*</source>
        <translation>Absorption spectrum (.XAS)|*.XAS|All Files|*.*</translation>
    </message>
    <message>
        <source>規格化吸収スペクトル (.ORV)|*.ORV|All Files|*.*</source>
        <translation>Normalized absorption spectrum (.ORV)|*.ORV|All Files|*.*</translation>
    </message>
    <message>
        <source>Orvane データファイル読み込み</source>
        <translation>Reading an Orvane data file</translation>
    </message>
    <message>
        <source>解析できないデータ形式です</source>
        <translation>This data format cannot be read</translation>
    </message>
    <message>
        <source>XASファイル保存中</source>
        <translation>Saving the XAS file</translation>
    </message>
    <message>
        <source>出力ファイル</source>
        <translation>Output file</translation>
    </message>
</context>
<context>
    <name>XdiFile</name>
    <message>
        <source>測定ヘッダーに吸収端の元素と殻 (K, L1, L2, L3 など) がないため、XDIファイルにできません。XDIファイルには元素と吸収端が必須です。吸収端を選んでから保存してください。</source>
        <translation>The measurement header names no absorbing element and edge (K, L1, L2, L3, ...), so no XDI file can be made: XDI requires the element and the absorption edge. Choose the absorption edge, then save.</translation>
    </message>
    <message>
        <source>分光結晶の面間隔が正の数でないため、XDIファイルにできません。</source>
        <translation>The d-spacing of the monochromator crystal is not a positive number, so no XDI file can be made.</translation>
    </message>
    <message>
        <source>使用範囲に書き出せる点がありません。</source>
        <translation>The used range has no points to write.</translation>
    </message>
    <message>
        <source>点 %1 の値が有限の数でないため、XDIファイルにできません。</source>
        <translation>A value of point %1 is not a finite number, so no XDI file can be made.</translation>
    </message>
    <message>
        <source>XDIファイル保存中</source>
        <translation>Saving the XDI file</translation>
    </message>
    <message>
        <source>XDI出力ファイル</source>
        <translation>XDI output file</translation>
    </message>
    <message>
        <source>XDIファイル (.XDI)|*.XDI|All Files|*.*</source>
        <translation>XDI file (.XDI)|*.XDI|All Files|*.*</translation>
    </message>
</context>
</TS>
