<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AlignSeries</name>
    <message>
        <source>最初のスキャンに吸収端が見つかりません。</source>
        <translation>No absorption edge is found in the first scan.</translation>
    </message>
    <message>
        <source>このスキャンは最初のスキャンと重なりません。</source>
        <translation>This scan does not overlap the first scan.</translation>
    </message>
</context>
<context>
    <name>AngleCorrectionDialog</name>
    <message>
        <source>修正前</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>度</source>
        <translation>°</translation>
    </message>
    <message>
        <source>修正後</source>
        <translation>After</translation>
    </message>
    <message>
        <source>修正角度(θ)  0 度</source>
        <translation>Correction angle (θ)  0°</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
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
    <name>Calibration</name>
    <message>
        <source>データに吸収端が見つかりません。</source>
        <translation>No absorption edge is found in the data.</translation>
    </message>
    <message>
        <source>この吸収端エネルギーには分光器角度がありません。</source>
        <translation>The monochromator has no angle for this absorption-edge energy.</translation>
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
        <source>チャネル選択</source>
        <translation>Select Channels</translation>
    </message>
    <message>
        <source>角度 </source>
        <translation>Angle </translation>
    </message>
    <message>
        <source>分光器送り(&amp;C)</source>
        <translation>&amp;Commanded</translation>
    </message>
    <message>
        <source>エンコーダ読み(&amp;E)</source>
        <translation>&amp;Encoder reading</translation>
    </message>
    <message>
        <source>Iチャネル    </source>
        <translation>I channels    </translation>
    </message>
    <message>
        <source>全チャネル(&amp;A)</source>
        <translation>&amp;All channels</translation>
    </message>
    <message>
        <source>選択(&amp;S)</source>
        <translation>&amp;Select</translation>
    </message>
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
    <name>ColumnChoice</name>
    <message>
        <source>%1 の列 %2 がありません (列は 1 から %3 まで)。</source>
        <translation>There is no column %2 for %1 (the columns are 1 to %3).</translation>
    </message>
    <message>
        <source>エネルギーの列、I の列と測定の種類を選んでください。</source>
        <translation>Choose the energy column, the I column and the kind of measurement.</translation>
    </message>
    <message>
        <source>エネルギー</source>
        <translation>the energy</translation>
    </message>
    <message>
        <source>μx の列は一つだけ選んでください。</source>
        <translation>Choose one μx column only.</translation>
    </message>
    <message>
        <source>Io の列を選んでください。</source>
        <translation>Choose the Io column.</translation>
    </message>
    <message>
        <source>Io と I に同じ列 %1 が選ばれています。</source>
        <translation>Column %1 is chosen both for Io and for I.</translation>
    </message>
    <message>
        <source>透過の I の列は一つだけ選んでください (複数の列の和は蛍光と収量だけです)。</source>
        <translation>Choose one I column only for transmission (columns are summed for fluorescence and electron yield only).</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>the reference</translation>
    </message>
    <message>
        <source>角度の列には分光結晶 (Si(111), Si(311), Si(220) のどれか) を指定してください。</source>
        <translation>A column of angles needs the monochromator crystal: Si(111), Si(311) or Si(220).</translation>
    </message>
</context>
<context>
    <name>ColumnDialog</name>
    <message>
        <source>透過 ln(Io/I)(&amp;T)</source>
        <translation>&amp;Transmission ln(Io/I)</translation>
    </message>
    <message>
        <source>蛍光 I/Io(&amp;F)</source>
        <translation>&amp;Fluorescence I/Io</translation>
    </message>
    <message>
        <source>電子収量 I/Io(&amp;Y)</source>
        <translation>Electron &amp;yield I/Io</translation>
    </message>
    <message>
        <source>μx の列(&amp;M)</source>
        <translation>μx colu&amp;mn</translation>
    </message>
    <message>
        <source>列の選択</source>
        <translation>Column selection</translation>
    </message>
    <message>
        <source>ファイル: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>角度 (度)</source>
        <translation>angle (degrees)</translation>
    </message>
    <message>
        <source>分光結晶</source>
        <translation>Crystal</translation>
    </message>
    <message>
        <source>エネルギーの列(&amp;E)</source>
        <translation>&amp;Energy column</translation>
    </message>
    <message>
        <source>測定の種類</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>Io の列(&amp;O)</source>
        <translation>I&amp;o column</translation>
    </message>
    <message>
        <source>I の列(&amp;I)
(蛍光・収量は和)</source>
        <translation>&amp;I columns
(summed for
fluorescence
and yield)</translation>
    </message>
    <message>
        <source>参照の列(&amp;R)</source>
        <translation>&amp;Reference column</translation>
    </message>
    <message>
        <source>読み込み(&amp;L)</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>中止(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>(なし)</source>
        <translation>(none)</translation>
    </message>
</context>
<context>
    <name>ColumnSpectrum</name>
    <message>
        <source>使える測定点がありません。</source>
        <translation>The file has no usable data point.</translation>
    </message>
</context>
<context>
    <name>ConditionsWindow</name>
    <message>
        <source>測定条件</source>
        <translation>Measurement Conditions</translation>
    </message>
</context>
<context>
    <name>Detect</name>
    <message>
        <source>データファイル読み込み</source>
        <translation>Reading the data file</translation>
    </message>
    <message>
        <source>Technos EXAC800 シリーズのデータですか?</source>
        <translation>Are these data from a Technos EXAC800 series spectrometer?</translation>
    </message>
    <message>
        <source>データファイルの形式が不明です</source>
        <translation>The format of the data file is unknown</translation>
    </message>
    <message>
        <source>UNIXテキスト形式のファイルの可能性があります。<byte value="xd"/>
UNIXテキスト形式ならDOSテキスト形式に変換してから読み込んでください。</source>
        <translation>The file may be text with UNIX line ends.<byte value="xd"/>
If it is, convert it to DOS line ends (CR LF) before reading it.</translation>
    </message>
</context>
<context>
    <name>EdgeChoice</name>
    <message>
        <source>吸収端設定</source>
        <translation>Absorption edge</translation>
    </message>
    <message>
        <source>吸収端が測定範囲内にありません。</source>
        <translation>The absorption edge lies outside the measured energy range.</translation>
    </message>
    <message>
        <source>吸収端位置設定</source>
        <translation>Absorption edge position</translation>
    </message>
</context>
<context>
    <name>EdgeDialog</name>
    <message>
        <source>選択(&amp;O)</source>
        <translation>&amp;Select</translation>
    </message>
    <message>
        <source>リストにない吸収端の指定</source>
        <translation>Absorption Edge Not in the List</translation>
    </message>
    <message>
        <source>吸収原子</source>
        <translation>Absorbing element</translation>
    </message>
    <message>
        <source>吸収端</source>
        <translation>Absorption edge (K, L1, L2, L3, ...)</translation>
    </message>
    <message>
        <source>吸収端エネルギー/eV</source>
        <translation>Edge energy / eV</translation>
    </message>
</context>
<context>
    <name>EncoderCorrection</name>
    <message>
        <source>このデータにはエンコーダの読みがありません。</source>
        <translation>These data hold no encoder readings.</translation>
    </message>
    <message>
        <source>エンコーダによる修正で %1 点目の角度が %2 度になり、エネルギーを計算できません。<byte value="xd"/>
角度は修正しません。</source>
        <translation>The encoder correction gives point %1 a Bragg angle of %2°, for which no energy can be computed.<byte value="xd"/>
The angles are left as they were.</translation>
    </message>
    <message>
        <source>ブロック %1 は点の間隔が粗いか点が少ないため、角度を修正しませんでした。</source>
        <translation>The angles of block %1 were not corrected: its points are too widely spaced or too few.</translation>
    </message>
    <message>
        <source>%1 点目から後は点が少ないため、角度を修正しませんでした。</source>
        <translation>The angles from point %1 on were not corrected: too few points follow.</translation>
    </message>
</context>
<context>
    <name>EncoderFile</name>
    <message>
        <source>エンコーダデータファイル %1</source>
        <translation>the encoder data file %1</translation>
    </message>
    <message>
        <source>%1 を読み込めません。</source>
        <translation>Cannot read %1.</translation>
    </message>
    <message>
        <source>%1 のデータが足りません。<byte value="xd"/>
%2 点目のデータがありません (%3 点必要です)。</source>
        <translation>Too few data in %1.<byte value="xd"/>
Point %2 is missing (%3 points are needed).</translation>
    </message>
    <message>
        <source>%1 の %2 点目のデータに数値でない値があります: &quot;%3&quot;</source>
        <translation>A value of point %2 in %1 is not a number: &quot;%3&quot;</translation>
    </message>
    <message>
        <source>エンコーダデータファイル</source>
        <translation>Encoder Data File</translation>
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
    <name>ExafsKeys</name>
    <message>
        <source>使用範囲の最後をカーソルの点に</source>
        <translation>End the used range at the cursor point</translation>
    </message>
    <message>
        <source>拡大の始めの印をカーソルの点に</source>
        <translation>Put the zoom start marker at the cursor point</translation>
    </message>
    <message>
        <source>拡大の終わりの印をカーソルの点に</source>
        <translation>Put the zoom end marker at the cursor point</translation>
    </message>
    <message>
        <source>EXAFS領域全体を表示</source>
        <translation>Show the whole EXAFS region</translation>
    </message>
    <message>
        <source>印の間を拡大して表示</source>
        <translation>Zoom in between the markers</translation>
    </message>
    <message>
        <source>全範囲を使用</source>
        <translation>Use all points</translation>
    </message>
</context>
<context>
    <name>ExafsWindow</name>
    <message>
        <source>EXAFS領域拡大</source>
        <translation>EXAFS Region Close-up</translation>
    </message>
</context>
<context>
    <name>InputDialog</name>
    <message>
        <source>キャンセル(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>InputFile</name>
    <message>
        <source>フォルダなので読み込めません</source>
        <translation>This is a folder and cannot be read as a data file</translation>
    </message>
    <message>
        <source>名前付きパイプなので読み込めません</source>
        <translation>This is a named pipe and is not read</translation>
    </message>
    <message>
        <source>デバイスなので読み込めません</source>
        <translation>This is a device and is not read</translation>
    </message>
    <message>
        <source>ソケットなので読み込めません</source>
        <translation>This is a socket and is not read</translation>
    </message>
    <message>
        <source>読み取りの権限がありません</source>
        <translation>There is no permission to read this file</translation>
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
    <name>KeyTable</name>
    <message numerus="yes">
        <source>カーソルを%n点左へ</source>
        <translation>
            <numerusform>Cursor %n point to the left</numerusform>
            <numerusform>Cursor %n points to the left</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>カーソルを%n点右へ</source>
        <translation>
            <numerusform>Cursor %n point to the right</numerusform>
            <numerusform>Cursor %n points to the right</numerusform>
        </translation>
    </message>
    <message>
        <source>カーソルを表示の最初の点へ</source>
        <translation>Cursor to the first drawn point</translation>
    </message>
    <message>
        <source>カーソルを表示の最後の点へ</source>
        <translation>Cursor to the last drawn point</translation>
    </message>
    <message>
        <source>この使い方を表示</source>
        <translation>Show this usage window</translation>
    </message>
    <message>
        <source>カーソルの点を削除 (灰色で残り、保存されません)</source>
        <translation>Delete the point at the cursor (it stays on screen in grey and is not saved)</translation>
    </message>
    <message>
        <source>カーソルの点を前後の点から修正</source>
        <translation>Correct the point at the cursor from its neighbours</translation>
    </message>
    <message>
        <source>カーソルの点の削除・修正を戻す</source>
        <translation>Restore the point at the cursor (its deletion or correction undone)</translation>
    </message>
    <message>
        <source>使用範囲の最初をカーソルの点に</source>
        <translation>Start of the used range at the cursor</translation>
    </message>
    <message>
        <source>使用範囲の最後をカーソルの点に</source>
        <translation>End of the used range at the cursor</translation>
    </message>
    <message>
        <source>使用範囲を表示</source>
        <translation>Draw the used range</translation>
    </message>
    <message>
        <source>表示範囲を表示</source>
        <translation>Draw the display range</translation>
    </message>
    <message>
        <source>全範囲を使用</source>
        <translation>Use all points</translation>
    </message>
    <message>
        <source>吸収端をカーソルの点に</source>
        <translation>Absorption edge at the cursor</translation>
    </message>
    <message>
        <source>角度修正 (マニュアル)</source>
        <translation>Monochromator angle correction (manual)</translation>
    </message>
    <message>
        <source>カーソルの点のμxを1画素上げる</source>
        <translation>Nudge μx of the point at the cursor up by one pixel</translation>
    </message>
    <message>
        <source>カーソルの点のμxを1画素下げる</source>
        <translation>Nudge μx of the point at the cursor down by one pixel</translation>
    </message>
    <message>
        <source>表示範囲の最初をカーソルの点に</source>
        <translation>Start of the display range at the cursor</translation>
    </message>
    <message>
        <source>表示範囲の最後をカーソルの点に</source>
        <translation>End of the display range at the cursor</translation>
    </message>
    <message>
        <source>EXAFS領域の最初をカーソルの点に</source>
        <translation>Start of the EXAFS region at the cursor</translation>
    </message>
    <message>
        <source>EXAFS領域の最後をカーソルの点に</source>
        <translation>End of the EXAFS region at the cursor</translation>
    </message>
    <message>
        <source>テンキー%1</source>
        <translation>Keypad %1</translation>
    </message>
</context>
<context>
    <name>LoadRawFile</name>
    <message>
        <source>解析できないデータ形式です</source>
        <translation>This data format cannot be read</translation>
    </message>
    <message>
        <source>データファイルの読み込みに失敗しました</source>
        <translation>The data file could not be read</translation>
    </message>
    <message>
        <source>Ｘ線吸収スペクトル確認</source>
        <translation>X-ray Absorption Spectrum Checker</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Ｘ線吸収スペクトル確認</source>
        <translation>X-ray Absorption Spectrum Check</translation>
    </message>
    <message>
        <source>入力ファイル</source>
        <translation>Input File</translation>
    </message>
    <message>
        <source>Ｘ線吸収スペクトル</source>
        <translation>X-ray Absorption Spectrum</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>再読み込み(&amp;U)</source>
        <translation>&amp;Reload</translation>
    </message>
    <message>
        <source>アスキー保存(&amp;A)</source>
        <translation>Save as &amp;ASCII</translation>
    </message>
    <message>
        <source>I保存...</source>
        <translation>Save I...</translation>
    </message>
    <message>
        <source>Io保存...</source>
        <translation>Save Io...</translation>
    </message>
    <message>
        <source>XDI保存...</source>
        <translation>Save XDI...</translation>
    </message>
    <message>
        <source>画像保存...</source>
        <translation>Save Picture...</translation>
    </message>
    <message>
        <source>印刷(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;Z)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;Y)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>削除・修正を戻す(&amp;U)</source>
        <translation>Restore the &amp;Point</translation>
    </message>
    <message>
        <source>データ点削除(&amp;D)</source>
        <translation>&amp;Delete the Point</translation>
    </message>
    <message>
        <source>修正(&amp;E)</source>
        <translation>&amp;Correct the Point</translation>
    </message>
    <message>
        <source>全範囲を使用(&amp;A)</source>
        <translation>Use &amp;All Points</translation>
    </message>
    <message>
        <source>角度修正(&amp;M)</source>
        <translation>&amp;Monochromator Angle Correction</translation>
    </message>
    <message>
        <source>マニュアル(&amp;M)...</source>
        <translation>&amp;Manual...</translation>
    </message>
    <message>
        <source>エンコーダ読み→角度</source>
        <translation>Encoder Readings → Angles</translation>
    </message>
    <message>
        <source>エンコーダ基準(&amp;E)</source>
        <translation>By the &amp;Encoder</translation>
    </message>
    <message>
        <source>位置設定(&amp;D)</source>
        <translation>E&amp;dge and Ranges</translation>
    </message>
    <message>
        <source>吸収端(&amp;D)</source>
        <translation>Absorption &amp;Edge</translation>
    </message>
    <message>
        <source>EXAFS領域(&amp;E)</source>
        <translation>E&amp;XAFS Region</translation>
    </message>
    <message>
        <source>最初(&amp;F)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>最後(&amp;L)</source>
        <translation>&amp;End</translation>
    </message>
    <message>
        <source>使用範囲(&amp;U)</source>
        <translation>&amp;Used Range</translation>
    </message>
    <message>
        <source>表示範囲(&amp;V)</source>
        <translation>&amp;Display Range</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>表示範囲(&amp;D)</source>
        <translation>&amp;Display Range</translation>
    </message>
    <message>
        <source>測定条件(&amp;M)</source>
        <translation>&amp;Measurement Conditions</translation>
    </message>
    <message>
        <source>EXAFS領域拡大(&amp;C)</source>
        <translation>EXAFS Region &amp;Close-up</translation>
    </message>
    <message>
        <source>横軸角度表示(&amp;A)</source>
        <translation>&amp;Angle on the Horizontal Axis</translation>
    </message>
    <message>
        <source>言語(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>使い方(&amp;U)</source>
        <translation>&amp;Usage</translation>
    </message>
    <message>
        <source>バージョン(&amp;V)</source>
        <translation>&amp;Version</translation>
    </message>
    <message>
        <source>%1は変更されています。<byte value="xd"/>
保存しますか。</source>
        <translation>%1 has been changed.<byte value="xd"/>
Save it?</translation>
    </message>
    <message>
        <source>%1がありません</source>
        <translation>%1 cannot be found.</translation>
    </message>
    <message>
        <source>%1は変更されています。再読み込みしますか</source>
        <translation>%1 has been changed. Reload it from the file all the same?</translation>
    </message>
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
    <name>ManualAngleCorrection</name>
    <message>
        <source>%1 度</source>
        <translation>%1°</translation>
    </message>
    <message>
        <source>修正角度 (θ) %1</source>
        <translation>Correction angle (θ) %1</translation>
    </message>
    <message>
        <source>分光器角度修正</source>
        <translation>Monochromator Angle Correction</translation>
    </message>
    <message>
        <source>角度修正エラー</source>
        <translation>Angle Correction Error</translation>
    </message>
    <message>
        <source>修正前エネルギーの値が正しくありません</source>
        <translation>The energy before correction is not valid.</translation>
    </message>
    <message>
        <source>修正後エネルギーの値が正しくありません</source>
        <translation>The energy after correction is not valid.</translation>
    </message>
    <message>
        <source>修正角度が大きすぎます。</source>
        <translation>The correction angle is too large.</translation>
    </message>
    <message>
        <source>角度を修正しますか</source>
        <translation>Correct the monochromator angle?</translation>
    </message>
</context>
<context>
    <name>MeasInfoReport</name>
    <message>
        <source> ブロック %1	%2 -%3eV	間隔%4eV	%5点</source>
        <translation> Block %1	%2 -%3 eV	step%4 eV	%5 points</translation>
    </message>
    <message>
        <source>Ｘ線源出力 : %1kV   %2mA</source>
        <translation>X-ray tube : %1 kV   %2 mA</translation>
    </message>
    <message>
        <source>%1 - %2 測定データ </source>
        <translation>%1 - %2 measurement data </translation>
    </message>
    <message>
        <source>測定日時 : %1  %2</source>
        <translation>Measured : %1  %2</translation>
    </message>
    <message>
        <source>分光結晶 : %1   d =%2%3</source>
        <translation>Monochromator crystal : %1   d =%2%3</translation>
    </message>
    <message>
        <source>%1 %2吸収端</source>
        <translation>%1 %2 edge</translation>
    </message>
</context>
<context>
    <name>MeasuredDataWindow</name>
    <message>
        <source>試料名(&amp;N)</source>
        <translation>&amp;Sample</translation>
    </message>
    <message>
        <source>吸収端</source>
        <translation>Edge</translation>
    </message>
    <message>
        <source>測定データの情報</source>
        <translation>Measured Data</translation>
    </message>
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
    <name>MiravelApp</name>
    <message>
        <source>ファイルがありません</source>
        <translation>The file does not exist.</translation>
    </message>
</context>
<context>
    <name>NormalizationDialog</name>
    <message>
        <source>オフセット:               を0にする</source>
        <translation>Offset:                        set to 0</translation>
    </message>
    <message>
        <source>規格化定数:               を1にする</source>
        <translation>Normalisation:                        set to 1</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>データ最小値 %1</source>
        <translation>Minimum of the data %1</translation>
    </message>
    <message>
        <source>最大値と最小値の差 %1</source>
        <translation>Maximum − minimum %1</translation>
    </message>
    <message>
        <source>規格化定数に0より大きい値を設定してください</source>
        <translation>Please give a normalisation constant above 0.</translation>
    </message>
    <message>
        <source>オフセットに有限の数値を設定してください</source>
        <translation>Please give the offset as a finite number.</translation>
    </message>
</context>
<context>
    <name>OpenSpectrumFile</name>
    <message>
        <source>再読み込み</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>このファイルは使われています</source>
        <translation>The file is in use</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>The file does not exist</translation>
    </message>
    <message>
        <source>再読み込みできません</source>
        <translation>The file cannot be reloaded</translation>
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
    <message>
        <source>探したフォルダ:</source>
        <translation>Folders searched:</translation>
    </message>
    <message>
        <source>環境変数 MIRAVEL_PARAMETER_DIR で探すフォルダを加えられます。</source>
        <translation>The environment variable MIRAVEL_PARAMETER_DIR adds a folder to search.</translation>
    </message>
</context>
<context>
    <name>PfConditions</name>
    <message>
        <source>度</source>
        <translation>°</translation>
    </message>
    <message>
        <source>透過</source>
        <translation>transmission</translation>
    </message>
    <message>
        <source>蛍光</source>
        <translation>fluorescence</translation>
    </message>
    <message>
        <source>収量</source>
        <translation>electron yield</translation>
    </message>
    <message>
        <source> ブロック %1	%2 -%3%4	間隔%5%4	%6点	%7秒積算</source>
        <translation> Block %1	%2 -%3%4	step%5%4	%6 pts	%7 s/pt</translation>
    </message>
    <message>
        <source> チャンネル	測定モード	オフセット</source>
        <translation>Channel	Offset	Mode</translation>
    </message>
    <message>
        <source> &#x3000;&#x3000;&#x3000;&#x3000;%1	%2		%3</source>
        <translation>     %1	%3	%2</translation>
    </message>
    <message>
        <source>パラメータファイル名 : %1</source>
        <translation>Parameter file : %1</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>画像を作れませんでした。</source>
        <translation>The picture could not be made.</translation>
    </message>
    <message>
        <source>画像出力ファイル</source>
        <translation>Picture File</translation>
    </message>
    <message>
        <source>PNG画像 (.PNG)|*.PNG|SVG画像 (.SVG)|*.SVG|PNG画像 300dpi 印刷用 (.PNG)|*.PNG</source>
        <translation>PNG picture (.PNG)|*.PNG|SVG picture (.SVG)|*.SVG|PNG picture, 300 dpi for print (.PNG)|*.PNG</translation>
    </message>
    <message>
        <source>画像保存中</source>
        <translation>Saving the Picture</translation>
    </message>
</context>
<context>
    <name>RangeCommands</name>
    <message>
        <source>吸収端</source>
        <translation>Edge</translation>
    </message>
</context>
<context>
    <name>RangePanel</name>
    <message>
        <source>設定</source>
        <translation>Marks</translation>
    </message>
</context>
<context>
    <name>ReadColumns</name>
    <message>
        <source>%1 行目: 値のない列があります (「,,」)。</source>
        <translation>Line %1: a column has no value (&quot;,,&quot;).</translation>
    </message>
    <message>
        <source>数値の行がありません。</source>
        <translation>The file has no rows of numbers.</translation>
    </message>
    <message>
        <source>%1 行目: 列の数が %2 から %3 に変わっています。</source>
        <translation>Line %1: the number of columns changes from %2 to %3.</translation>
    </message>
    <message>
        <source>エネルギー、Io、I の列が選ばれなかったため、読み込みを中止します。</source>
        <translation>The energy, Io and I columns were not chosen, so the file is not read.</translation>
    </message>
    <message>
        <source>テキストデータ読み込み</source>
        <translation>Reading a text data file</translation>
    </message>
</context>
<context>
    <name>ReadPf9809</name>
    <message>
        <source>使用スケーラ不明</source>
        <translation>Unknown scaler</translation>
    </message>
    <message>
        <source>使用したスケーラの種類が不明です。作者にご連絡ください。<byte value="xd"/>
とりあえず Ortec 974 と仮定して読み込みますか?</source>
        <translation>The type of scaler used is unknown. Please tell the author.<byte value="xd"/>
Read the file as from an Ortec 974 for now?</translation>
    </message>
    <message>
        <source>チャネル選択 - データ読み込み終了</source>
        <translation>Channel selection - data loaded</translation>
    </message>
</context>
<context>
    <name>ReadPfColumn</name>
    <message>
        <source>PF測定データ読み込み</source>
        <translation>Reading Photon Factory data</translation>
    </message>
    <message>
        <source>ロッキングカーブデータです。読み込めません。</source>
        <translation>These are rocking-curve data. They cannot be read.</translation>
    </message>
</context>
<context>
    <name>ReadSpring8</name>
    <message>
        <source>SPring-8測定データ読み込み</source>
        <translation>Reading SPring-8 data</translation>
    </message>
    <message>
        <source>SPring-8測定データファイル</source>
        <translation>SPring-8 data file</translation>
    </message>
    <message>
        <source>測定モードが不明です。<byte value="xd"/>
測定モード %1</source>
        <translation>The measurement mode is unknown.<byte value="xd"/>
Measurement mode %1</translation>
    </message>
    <message>
        <source>積算時間が0以下です。測定パラメータの設定値を使用します。</source>
        <translation>The counting time is not above 0. The counting time set in the measurement parameters is used.</translation>
    </message>
    <message>
        <source>データファイル形式のバージョンが違います。</source>
        <translation>The data file is of another format version.</translation>
    </message>
    <message>
        <source>SPring-8 BL01B1 のデータではありません。</source>
        <translation>These are not SPring-8 BL01B1 data.</translation>
    </message>
</context>
<context>
    <name>ReadSrs</name>
    <message>
        <source>未知のキーワードがあります。<byte value="xd"/>
%1 = %2</source>
        <translation>Unknown keyword.<byte value="xd"/>
%1 = %2</translation>
    </message>
    <message>
        <source>データの並びが解析できません。<byte value="xd"/>
各点が5個の値の組でも、6個の値で始まる行でもありません。</source>
        <translation>The layout of the data cannot be read.<byte value="xd"/>
The points are neither groups of five values nor lines that begin with six values.</translation>
    </message>
    <message>
        <source>データの終わり (END OF DATA) がありません。</source>
        <translation>The end of the data (END OF DATA) is missing.</translation>
    </message>
    <message>
        <source>分光結晶 %1 の面間隔がわかりません。<byte value="xd"/>
Si(111), Si(311), Si(220) のどれかを指定してください。</source>
        <translation>The d-spacing of the monochromator crystal %1 is not known.<byte value="xd"/>
Give one of Si(111), Si(311), Si(220).</translation>
    </message>
    <message>
        <source>Daresbary Lab. SRS 測定データファイル</source>
        <translation>Daresbury Laboratory SRS data file</translation>
    </message>
</context>
<context>
    <name>ReadSrsEnergyColumns</name>
    <message>
        <source>%1 行目: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>数値でない値「%1」があります。</source>
        <translation>The value &quot;%1&quot; is not a number.</translation>
    </message>
    <message>
        <source>見出しの %1 列に対して %2 個の値があります。</source>
        <translation>The heading names %1 columns, but the line has %2 values.</translation>
    </message>
    <message>
        <source>測定点がありません。</source>
        <translation>The file has no data points.</translation>
    </message>
</context>
<context>
    <name>ReadTechnosPc</name>
    <message>
        <source>Technos データファイル読み込み</source>
        <translation>Reading a Technos data file</translation>
    </message>
    <message>
        <source>Ｘ線源電圧/kV</source>
        <translation>X-ray tube voltage/kV</translation>
    </message>
    <message>
        <source>Ｘ線源電圧</source>
        <translation>X-ray tube voltage</translation>
    </message>
    <message>
        <source>Ｘ線源電流/mA</source>
        <translation>X-ray tube current/mA</translation>
    </message>
    <message>
        <source>Ｘ線源電流</source>
        <translation>X-ray tube current</translation>
    </message>
</context>
<context>
    <name>ReadTechnosWorkstation</name>
    <message>
        <source>測定モードが不明です。モード%1</source>
        <translation>The measurement mode is unknown. Mode %1</translation>
    </message>
    <message>
        <source>オフセットが不正です。%1<byte value="xd"/>
作者までご連絡ください<byte value="xd"/>
このファイルは読み込みません</source>
        <translation>The data offset is not valid: %1<byte value="xd"/>
Please tell the author.<byte value="xd"/>
This file is not read.</translation>
    </message>
    <message>
        <source>未知のパラメータがあります。<byte value="xd"/>
%1 = %2</source>
        <translation>Unknown parameter.<byte value="xd"/>
%1 = %2</translation>
    </message>
    <message>
        <source>EXAC-8xx WorkStation測定データファイル</source>
        <translation>EXAC-8xx work-station data file</translation>
    </message>
    <message>
        <source>測定装置名</source>
        <translation>Instrument model</translation>
    </message>
</context>
<context>
    <name>ReadXdi</name>
    <message>
        <source>XDIファイルの %1 行目: %2</source>
        <translation>XDI file, line %1: %2</translation>
    </message>
    <message>
        <source>バージョン行 (# XDI/1.0) がありません。</source>
        <translation>The version line (# XDI/1.0) is missing.</translation>
    </message>
    <message>
        <source>数値のデータがありません。</source>
        <translation>The file has no numeric data.</translation>
    </message>
    <message>
        <source>データの中に # で始まる行があります。</source>
        <translation>A line within the data begins with #.</translation>
    </message>
    <message>
        <source>「%1」は「族.名前: 値」の形の項目ではありません。</source>
        <translation>&quot;%1&quot; is not a field of the form &quot;Namespace.Tag: value&quot;.</translation>
    </message>
    <message>
        <source>項目名「%1」が正しくありません (族は英字で始まる英数字と _、名前は英数字と _ と -、間に「.」)。</source>
        <translation>The field name &quot;%1&quot; is not valid (a namespace of letters, digits and _ beginning with a letter, a &quot;.&quot;, then a tag of letters, digits, _ and -).</translation>
    </message>
    <message>
        <source>数値でない値「%1」があります。</source>
        <translation>The value &quot;%1&quot; is not a number.</translation>
    </message>
    <message>
        <source>列の数が %1 から %2 に変わっています。</source>
        <translation>The number of columns changes from %1 to %2.</translation>
    </message>
    <message>
        <source>1 列目の単位「%1」は読めません (eV, keV, degrees のどれかです)。</source>
        <translation>The unit &quot;%1&quot; of the first column is not understood (it must be eV, keV or degrees).</translation>
    </message>
    <message>
        <source>μx を求める列が選ばれなかったため、読み込みを中止します。</source>
        <translation>No columns to give μx were chosen, so the file is not read.</translation>
    </message>
    <message>
        <source>角度のデータですが、分光結晶の面間隔 (Mono.d_spacing) がありません。</source>
        <translation>The data are monochromator angles, but the crystal&apos;s d-spacing (Mono.d_spacing) is not given.</translation>
    </message>
    <message>
        <source>データが 1 列しかありません。</source>
        <translation>The data have only one column.</translation>
    </message>
    <message>
        <source>XDIファイル読み込み</source>
        <translation>Reading an XDI file</translation>
    </message>
</context>
<context>
    <name>ReaderToolkit</name>
    <message>
        <source>%1(%2) が異常です。データを無視します。</source>
        <translation>%1(%2) is not valid. The point is left out.</translation>
    </message>
    <message numerus="yes">
        <source>ほかに %n 点のデータが異常です。これらのデータも無視します。</source>
        <translation>
            <numerusform>%n more point is not valid. It is left out too.</numerusform>
            <numerusform>%n more points are not valid. They are left out too.</numerusform>
        </translation>
    </message>
    <message>
        <source>全データ数が不正です。%1</source>
        <translation>The number of points is not valid: %1</translation>
    </message>
    <message>
        <source>例 Si(111), Ge(400), ...</source>
        <translation>e.g. Si(111), Ge(400), ...</translation>
    </message>
    <message>
        <source>分光結晶名</source>
        <translation>Monochromator crystal</translation>
    </message>
    <message>
        <source>測定生データ読み込み</source>
        <translation>Reading raw measurement data</translation>
    </message>
</context>
<context>
    <name>ReportText</name>
    <message>
        <source>%1 測定データ </source>
        <translation>%1 measurement data </translation>
    </message>
    <message>
        <source>測定データファイル名 : %1</source>
        <translation>Data file : %1</translation>
    </message>
    <message>
        <source>試料 : %1</source>
        <translation>Sample : %1</translation>
    </message>
    <message>
        <source>測定日時 : %1  %2</source>
        <translation>Measured : %1  %2</translation>
    </message>
    <message>
        <source>測定日時 : %1 %2 - %3</source>
        <translation>Measured : %1 %2 - %3</translation>
    </message>
    <message>
        <source>分光結晶 : %1   d = %2%3 </source>
        <translation>Monochromator crystal : %1   d = %2%3 </translation>
    </message>
    <message>
        <source>リングエネルギー : %1GeV        電流 : %2mA</source>
        <translation>Ring energy : %1 GeV        Ring current : %2 mA</translation>
    </message>
    <message>
        <source>%1 - %2mA</source>
        <translation>%1 - %2 mA</translation>
    </message>
    <message>
        <source>暗電流      Io : %1counts/s       I : %2counts/s</source>
        <translation>Dark current  Io : %1 counts/s       I : %2 counts/s</translation>
    </message>
    <message>
        <source>測定開始時分光器角度 : %1度      繰り返し  %2回</source>
        <translation>Monochromator angle at start : %1°      Repetitions  %2</translation>
    </message>
    <message>
        <source>積算時間     Io : %1秒     I : %2秒</source>
        <translation>Counting time  Io : %1 s     I : %2 s</translation>
    </message>
    <message>
        <source>全データ数 : %1</source>
        <translation>Number of points : %1</translation>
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
    <name>SeriesCheck</name>
    <message>
        <source>スキャンの平均</source>
        <translation>Average of scans</translation>
    </message>
    <message>
        <source>平均するスキャンがありません。</source>
        <translation>There are no scans to average.</translation>
    </message>
    <message>
        <source>測定モードの異なるファイルは平均できません。</source>
        <translation>Files measured in different modes cannot be averaged.</translation>
    </message>
    <message>
        <source>規格化したスペクトルと規格化していないスペクトルは平均できません。</source>
        <translation>Normalized and unnormalized spectra cannot be averaged together.</translation>
    </message>
    <message>
        <source>I, Io のあるファイルとないファイルは平均できません。</source>
        <translation>Files with I and Io cannot be averaged with files without them.</translation>
    </message>
    <message>
        <source>吸収端の異なるスキャンは平均できません。</source>
        <translation>Scans of different absorption edges cannot be averaged.</translation>
    </message>
    <message>
        <source>スキャンに共通のエネルギー範囲がありません。</source>
        <translation>The scans have no energy range in common.</translation>
    </message>
    <message>
        <source>点の少なすぎるスキャンは平均できません。</source>
        <translation>A scan with too few points cannot be averaged.</translation>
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
    <name>SplashWindow</name>
    <message>
        <source>Ｘ線吸収スペクトル確認  Miravel/Windows Ver. </source>
        <translation>X-ray Absorption Spectrum Check  Miravel/Windows Ver. </translation>
    </message>
    <message>
        <source>連絡先: </source>
        <translation>Contact: </translation>
    </message>
</context>
<context>
    <name>Spring8Report</name>
    <message>
        <source>測定開始時分光器角度 : %1度      繰り返し  %2回のうち %3回目</source>
        <translation>Monochromator angle at start : %1°      Repetition  %3 of %2</translation>
    </message>
    <message>
        <source>パラメータファイル名 : %1</source>
        <translation>Parameter file : %1</translation>
    </message>
    <message>
        <source>SPring-8 BL01B1 測定データ</source>
        <translation>SPring-8 BL01B1 measurement data</translation>
    </message>
</context>
<context>
    <name>SrsReport</name>
    <message>
        <source>分光結晶 : %1   d = %2%3</source>
        <translation>Monochromator crystal : %1   d = %2%3</translation>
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
    <name>TechnosCommon</name>
    <message>
        <source>ブロック数が不正です。%1</source>
        <translation>The number of blocks is not valid: %1</translation>
    </message>
    <message>
        <source>データファイルが途中で終わっています。<byte value="xd"/>
全データ数 %1 のうち %2 点しかありません。</source>
        <translation>The data file ends early.<byte value="xd"/>
It holds only %2 of its %1 points.</translation>
    </message>
    <message>
        <source>使えるデータ点がありません。</source>
        <translation>There are no usable data points.</translation>
    </message>
    <message>
        <source>解析できないデータ形式です</source>
        <translation>This data format cannot be read</translation>
    </message>
</context>
<context>
    <name>TechnosReport</name>
    <message>
        <source> ブロック %1	%2	-%3eV	間隔%4eV	%5点</source>
        <translation> Block %1	%2	-%3 eV	step%4 eV	%5 points</translation>
    </message>
    <message>
        <source>測定モード %1	</source>
        <translation>Mode %1	</translation>
    </message>
    <message>
        <source>積算時間 %1秒</source>
        <translation>counting time %1 s</translation>
    </message>
    <message>
        <source>積算最低カウント %1counts</source>
        <translation>minimum counts %1</translation>
    </message>
    <message>
        <source>     交互測定</source>
        <translation>     Io and I alternately</translation>
    </message>
    <message>
        <source>     同時測定</source>
        <translation>     Io and I simultaneously</translation>
    </message>
    <message>
        <source>Technos %1%2 測定データ  </source>
        <translation>Technos %1%2 measurement data  </translation>
    </message>
    <message>
        <source>試料 : %1</source>
        <translation>Sample : %1</translation>
    </message>
    <message>
        <source>コメント : %1</source>
        <translation>Comment : %1</translation>
    </message>
    <message>
        <source>スリット : %1</source>
        <translation>Slits : %1</translation>
    </message>
    <message>
        <source>測定日時 : %1  %2</source>
        <translation>Measured : %1  %2</translation>
    </message>
    <message>
        <source>分光結晶 : %1   2d = %2 %3    %4次光</source>
        <translation>Monochromator crystal : %1   2d = %2 %3    reflection order %4</translation>
    </message>
    <message>
        <source>Ｘ線源出力 :%1kV   %2mA</source>
        <translation>X-ray tube :%1 kV   %2 mA</translation>
    </message>
    <message>
        <source>吸収端 : %1-%2      エネルギー : %3eV</source>
        <translation>Absorption edge : %1-%2      Energy : %3 eV</translation>
    </message>
</context>
<context>
    <name>UsageWindow</name>
    <message>
        <source>カーソルの点のk^3χを1画素上げる</source>
        <translation>Raise the cursor point&apos;s k^3χ by one pixel</translation>
    </message>
    <message>
        <source>カーソルの点のk^3χを1画素下げる</source>
        <translation>Lower the cursor point&apos;s k^3χ by one pixel</translation>
    </message>
    <message>
        <source>メインウィンドウのメニューのコマンド</source>
        <translation>Menu commands of the main window</translation>
    </message>
    <message>
        <source>EXAFS領域拡大のキー</source>
        <translation>Keys of the EXAFS window</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source> (今は使えません)</source>
        <translation> (not available now)</translation>
    </message>
    <message>
        <source>&lt;p&gt;スペクトル表示にキーボードのフォーカスがあるときのキーと、メニューのコマンドです。表にないキーを押すとビープ音が鳴ります。&lt;/p&gt;</source>
        <translation>&lt;p&gt;The keys of the spectrum view while it has the keyboard focus, and the commands of the menus. A key that is not in the table beeps.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>スペクトル表示のキー</source>
        <translation>Keys of the Spectrum View</translation>
    </message>
    <message>
        <source>キー</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>動作</source>
        <translation>What It Does</translation>
    </message>
    <message>
        <source>メニューのコマンド</source>
        <translation>Menu Commands</translation>
    </message>
    <message>
        <source>コマンド</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>ショートカット</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>使い方 - Miravel</source>
        <translation>Usage - Miravel</translation>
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
