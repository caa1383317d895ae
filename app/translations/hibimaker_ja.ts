<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 (default %2).</source>
        <translation>%1 (既定 %2)。</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>この説明を表示します。</translation>
    </message>
    <message>
        <source>Show the version.</source>
        <translation>版を表示します。</translation>
    </message>
    <message>
        <source>Year of the page, 1900 or later.</source>
        <translation>ページの年 (1900 以降)。</translation>
    </message>
    <message>
        <source>Month of the page, 1 to 12.</source>
        <translation>ページの月 (1 から 12)。</translation>
    </message>
    <message>
        <source>Table layout: list, list-2 (two columns), grid-sunday-left or grid-sunday-right (default list).</source>
        <translation>カレンダー形式: list (一覧表一列)、list-2 (一覧表二列)、grid-sunday-left (七列日曜左)、grid-sunday-right (七列日曜右)。既定は list。</translation>
    </message>
    <message>
        <source>Weekday labels: none, letter, three-letters or kanji (default none).</source>
        <translation>曜日形式: none (曜日非表示)、letter (英字一字)、three-letters (英字三字)、kanji (漢字)。既定は none。</translation>
    </message>
    <message>
        <source>Add a memo column to every day.</source>
        <translation>各日にメモ欄を付けます。</translation>
    </message>
    <message>
        <source>Encoding of the page: shift_jis (default) or utf-8.</source>
        <translation>ページの文字コード: shift_jis (既定) または utf-8。</translation>
    </message>
    <message>
        <source>Text and background colour of weekdays, RRGGBB/RRGGBB in hex, red first</source>
        <translation>平日の文字色/背景色。16進数の RRGGBB/RRGGBB (赤が先)</translation>
    </message>
    <message>
        <source>Colours of Saturdays</source>
        <translation>土曜日の色</translation>
    </message>
    <message>
        <source>Colours of Sundays</source>
        <translation>日曜日の色</translation>
    </message>
    <message>
        <source>Colours of the memo column</source>
        <translation>メモ欄の色</translation>
    </message>
    <message>
        <source>Colour Japan&apos;s national holidays in the holiday colours (years %1 to %2).</source>
        <translation>日本の国民の祝日を祝日の色にします (%1 年から %2 年まで)。</translation>
    </message>
    <message>
        <source>Colours of holidays with --holidays (default: the Sunday colours).</source>
        <translation>--holidays のときの祝日の色 (既定は日曜日の色)。</translation>
    </message>
    <message>
        <source>Colours of single days over those of their class, e.g. 3=0000FF/FF8000,16=000000/00CC66; may be repeated, and a later one for the same day wins.</source>
        <translation>一日ずつの色。曜日の色の上に付けます (例 3=0000FF/FF8000,16=000000/00CC66)。何度でも指定でき、同じ日には後のものが付きます。</translation>
    </message>
    <message>
        <source>Write the page to this file, or to standard output for &quot;-&quot;; an existing file is replaced only once the whole page is written.</source>
        <translation>ページを書くファイル。&quot;-&quot; なら標準出力に書きます。既存のファイルは、ページ全体を書き終えてから置き換えます。</translation>
    </message>
    <message>
        <source>Print the national holidays of a year, a line &quot;YYYY-MM-DD name&quot; each, and nothing else.</source>
        <translation>その年の国民の祝日を一日一行 &quot;YYYY-MM-DD 名前&quot; で表示し、ほかには何も表示しません。</translation>
    </message>
    <message>
        <source>Try &apos;hibimaker --help&apos; for more information.</source>
        <translation>詳しくは &apos;hibimaker --help&apos; を見てください。</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>&apos;%1&apos; というオプションはありません</translation>
    </message>
    <message>
        <source>the value is missing</source>
        <translation>値がありません</translation>
    </message>
    <message>
        <source>takes no value, but is given &apos;%1&apos;</source>
        <translation>値をとりませんが、&apos;%1&apos; と指定されています</translation>
    </message>
    <message>
        <source>given twice with different values, &apos;%1&apos; and &apos;%2&apos;</source>
        <translation>異なる値で二度指定されています (&apos;%1&apos; と &apos;%2&apos;)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>余分な引数 &apos;%1&apos; があります</translation>
    </message>
    <message>
        <source>prints the holidays alone and takes no other option</source>
        <translation>祝日だけを表示するので、ほかのオプションとは一緒に指定できません</translation>
    </message>
    <message>
        <source>stream write error</source>
        <translation>ｽﾄﾘｰﾑへの書き込みｴﾗｰ</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an integer</source>
        <translation>&apos;%1&apos; は整数ではありません</translation>
    </message>
    <message>
        <source>holidays are known for the years %1 to %2, not for &apos;%3&apos;</source>
        <translation>祝日が分かるのは %1 年から %2 年までです (&apos;%3&apos; は範囲外です)</translation>
    </message>
    <message>
        <source>unknown value &apos;%1&apos;; accepted: %2</source>
        <translation>&apos;%1&apos; は指定できません。指定できるのは %2 です</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is out of range; the year must be 1900 to 2147483647</source>
        <translation>&apos;%1&apos; は範囲外です。年は 1900 から 2147483647 までです</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is out of range; the month must be 1 to 12</source>
        <translation>&apos;%1&apos; は範囲外です。月は 1 から 12 までです</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a day with its colours; write D=RRGGBB/RRGGBB (the day, then text/background colour in hex, red first), several joined by commas, e.g. 3=0000FF/FF8000,16=000000/00CC66</source>
        <translation>&apos;%1&apos; は日と色の指定ではありません。D=RRGGBB/RRGGBB (日に続けて文字色/背景色、16進数、赤が先) で、いくつかならコンマでつないで指定してください (例 3=0000FF/FF8000,16=000000/00CC66)</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: the month has days 1 to %2</source>
        <translation>&apos;%1&apos;: この月の日は 1 から %2 までです</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: day %2 is given twice with different colours</source>
        <translation>&apos;%1&apos;: %2 日が異なる色で二度指定されています</translation>
    </message>
    <message>
        <source>the file name is empty</source>
        <translation>ファイル名が空です</translation>
    </message>
    <message>
        <source>a file name cannot hold control characters (line breaks, tabs, marks that turn the text around and the like)</source>
        <translation>ファイル名に制御文字（改行、タブ、文字の向きを変える記号など）は使えません</translation>
    </message>
    <message>
        <source>the file name is too long (this folder takes names of up to %1 bytes with the extension, and it has %2 bytes)</source>
        <translation>ファイル名が長すぎます（このフォルダーでは拡張子を含めて %1 バイトまでですが、%2 バイトあります）</translation>
    </message>
    <message>
        <source>the path with its folders is too long</source>
        <translation>フォルダーを含めたパスが長すぎます</translation>
    </message>
    <message>
        <source>cannot create file %1</source>
        <translation>ﾌｧｲﾙ %1 を作成できません</translation>
    </message>
    <message>
        <source>Usage: hibimaker [options]</source>
        <translation>使い方: hibimaker [オプション]</translation>
    </message>
    <message>
        <source>Writes the calendar of one month as an HTML page. Without options it opens its window; with --year, --month and --output it writes the page without the window.</source>
        <translation>月の暦を HTML ページにします。オプションなしでウィンドウを開きます。--year、--month、--output を指定すると、ウィンドウを開かずにページを書きます。</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>オプション:</translation>
    </message>
    <message>
        <source>Exit status: 0 when the page is written, 1 when it cannot be saved (an existing file is kept), 2 for a command line that cannot be carried out.</source>
        <translation>終了状態: ページを書けたとき 0、保存できなかったとき 1 (既存のファイルはそのまま)、実行できないコマンドラインのとき 2。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a colour pair; write text/background colour as RRGGBB/RRGGBB (hex, red first), e.g. %2</source>
        <translation>&apos;%1&apos; は色の組ではありません。文字色/背景色を RRGGBB/RRGGBB (16進数、赤が先) で指定してください (例 %2)</translation>
    </message>
    <message>
        <source>missing; the page needs --year, --month and --output</source>
        <translation>指定がありません。ページには --year、--month、--output が必要です</translation>
    </message>
    <message>
        <source>holidays are coloured only with --holidays</source>
        <translation>祝日に色を付けるのは --holidays のときだけです</translation>
    </message>
</context>
</TS>
