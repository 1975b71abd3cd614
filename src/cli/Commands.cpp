/*
 * Holds the data behind quorvex-cli's help: a table of subcommands, a table of manual topics, a
 * lookup by name for each, and the program's description paragraph. commands() pairs each
 * subcommand's name with the function that runs it, declared in the headers included here, and
 * with the words its help, usage line and manual use. findCommand and findTopic scan those tables
 * for an exact name. Both tables are function-local statics built on the first call and never
 * changed, so the pointers the lookups return stay valid until the program ends.
 */
#include "Commands.h"

#include "CmdData.h"
#include "CmdHelp.h"
#include "CmdReplay.h"
#include "CmdSearch.h"
#include "CmdSummary.h"

namespace cli {

// Defined here with external linkage to match the extern declaration in Commands.h. The adjacent
// string literals join into one constant at compile time, so the pointer needs no runtime
// initialization and no ordering against other statics.
const char* const programDescription =
    "Quorvex searches for mechanical stock-trading systems by genetic programming: it evolves trading rules over a "
    "security's daily prices and scores each one by replaying it through a simulated brokerage account. quorvex-cli "
    "runs its engine without a display: searches, one at a time or many at once (each run is independent and shares "
    "no log, report or settings file with another), conversion of price data, and commands that look inside the "
    "engine. The data commands print JSON; search, summary and bench print text, and search writes JSON and HTML "
    "files on request.";

namespace {

// Options several commands share.
const Option data{"data", "DIR", "the MetaStock data folder (its EMASTER or XMASTER and price files)"};
// Each shared Option is brace-initialized as name, value placeholder, help text, and the inline
// options in the table use the same order. There nullptr is the placeholder for switches such as
// symbols and in-use, which their synopses show without a value. This symbol option is used by
// load, indicator, replay, search and bench. convert declares its own symbol option with other
// words, because there the symbol names a security to be created.
const Option symbol{"symbol", "SYM", "the security, by its symbol as the folder lists it (case-sensitive)"};
// A description may span several adjacent literals, which join into one help text. start is shared
// by load, indicator, replay, search and bench. The same five commands take end.
const Option start{"start", "DATE",
                   "the first day in use, YYYY-MM-DD; a day without a bar moves to the next bar, a day after the "
                   "last bar to the last bar"};
// The text refers to --start's rule instead of repeating it, so a change to how --start is
// described should keep this wording consistent.
const Option end{"end", "DATE", "the last day in use, YYYY-MM-DD, moved to a bar as --start is"};
// Shared, with config and log, by list, load, indicator, replay, search and bench. convert,
// summary and help leave all three out of their option lists.
const Option set{"set", "NAME=VALUE",
                 "a configuration variable or broker setting for this run only (repeatable; quorvex-cli help settings "
                 "lists the names)"};
// The wording states the reading order: quorvex.ini, then this file, then --set. The text only
// describes that order; nothing in this table applies it.
const Option config{"config", "FILE",
                    "a configuration file read after the program folder's quorvex.ini: its lines win over that "
                    "file's, and --set wins over both"};
// In search's option list this entry comes after the output-file options rather than beside config
// and set. It also sits before quiet, the last switch.
const Option log{"log", "FILE",
                 "write this run's log to FILE, from its first line (without it the command writes no log; LogLevel "
                 "sets how much)"};

} // namespace

// The vector's order is the order the help lists the commands. Each entry is aggregate-initialized
// in Command's field order: name, run, synopsis, summary, options, positionals, description,
// example. Only summary and help give 1 for positionals. For example, in "quorvex-cli summary
// results --sort profit" the one positional is "results". Every other command gives 0.
const std::vector<Command>& commands() {
    // C++ initializes a function-local static once, on the first call, and does so safely under
    // concurrent first calls. The nine entries are list, load, convert, indicator, replay, search,
    // summary, bench and help. The descriptions are text only: nothing in this file checks them
    // against the commands. As a worked case, replay's example signals "10000" and "00001" with
    // TradesAllowed=1 are the enter-long and exit-long lines over five bars. Character k is bar
    // dataStartIndex + k, so the example buys on bar dataStartIndex and sells on dataStartIndex +
    // 4.
    static const std::vector<Command> table = {
        {"list", cmdList, "list --data DIR [--symbols]", "the securities of a MetaStock data folder",
         {data,
          {"symbols", nullptr, "print only the symbols, one a line, each once (for scripts and GNU parallel)"},
          config, set, log},
         0,
         "Prints a JSON document: {\"result\": CODE, \"records\": [{\"fileNumber\", \"fieldCount\", \"issueName\", "
         "\"longName\", \"symbol\", \"timeFrame\"}, ...], \"messages\": TEXT}. The records come in the order of the "
         "master files; messages is the data status text the desktop program shows.\n\n"
         "Result codes: 2 the folder was read; 1 no master file or no folder; 5 a master file could not be parsed. "
         "Exit status 1 follows a result other than 2; the document is printed all the same.",
         "quorvex-cli list --data \"@SAMPLE@\""},

        {"load", cmdLoad, "load --data DIR --symbol SYM [--start DATE] [--end DATE] [--in-use]",
         "one security's bars as the program loads them",
         {data, symbol, start, end,
          {"in-use", nullptr, "print only the bars in use, from dataStartIndex to dataEndIndex"}, config, set, log},
         0,
         "Prints a JSON document: {\"result\": CODE, \"messages\": TEXT, \"dataStartIndex\": I, \"dataEndIndex\": J, "
         "\"bars\": [{\"date\", \"open\", \"high\", \"low\", \"close\", \"volume\", \"tradedAmount\", "
         "\"openInterest\"}, ...]}. An element the price file does not carry is -1. messages is the data status "
         "text after the load and after the range change.\n\n"
         "--start and --end narrow the range in use, as the desktop program's date dialogs do. Without --in-use "
         "\"bars\" still holds every bar of the security, and dataStartIndex and dataEndIndex (counted from 0) mark "
         "the bars in use among them. With --in-use \"bars\" holds only the bars in use: its first bar is the one at "
         "dataStartIndex.\n\n"
         "Result codes: 10 loaded; 13 bad data (the messages say what and where); 5 the price file could not be "
         "parsed; 1 the price file was not found; 9 the load did not run. Exit status 1 follows a result other than "
         "10; the document is printed all the same.",
         "quorvex-cli load --data \"@SAMPLE@\" --symbol GE --start 2023-03-20 --in-use"},

        {"convert", cmdConvert,
         "convert --csv FILE --data DIR --symbol SYM --name NAME [--fields 5|6|7] [--file-number N]",
         "add a security from a CSV file to a MetaStock data folder",
         {{"csv", "FILE", "daily prices, in the CSV format below"},
          {"data", "DIR", "the MetaStock data folder to add to; made when missing"},
          {"symbol", "SYM", "the new security's symbol"},
          {"name", "NAME", "its name"},
          {"fields", "5|6|7",
           "what each bar keeps: 5 the date, high, low, close and volume; 6 adds the open; 7 (the default) adds an "
           "open interest of 0"},
          {"file-number", "N",
           "the price file's number (default: one above the highest in use); above 255 the security goes into "
           "XMASTER with an .mwd price file"}},
         0,
         "The CSV file starts with a header line naming its columns. Date, Open, High, Low, Close and Volume must be "
         "among them, in any order and any letter case; other columns, such as Adj Close, are ignored. Cells are "
         "separated by commas and may be enclosed in double quotes; a UTF-8 byte-order mark before the header is "
         "skipped. A date is YYYY-MM-DD; the other cells are numbers with a decimal point. The rows may come in any "
         "date order (a file written newest first is sorted). A line that cannot be read is an error naming the "
         "line (status 1), and then nothing is written.\n\n"
         "The security reads back through the program's own reader to the same bars (volume to the precision the "
         "format holds). The file number used is reported on standard error.",
         "printf 'Date,Open,High,Low,Close,Volume\\n2024-01-02,10,11,9.5,10.5,12000\\n' > prices.csv\n"
         "quorvex-cli convert --csv prices.csv --data my-data --symbol XYZ --name \"XYZ Corp\""},

        {"indicator", cmdIndicator, "indicator --data DIR --symbol SYM [--start DATE] [--end DATE] --indicator SPEC",
         "one indicator's values over the range in use",
         {data, symbol, start, end, {"indicator", "SPEC", "the indicator, in the form below"}, config, set, log},
         0,
         "Prints {\"english\", \"metastock\", \"leadTime\", \"values\": [...]}: the indicator's English and "
         "MetaStock texts, the lead time the program holds for it, and one value per bar in use (null before the "
         "indicator has a value).\n\n"
         "SPEC is one of:\n\n"
         "  SMA:P:F  EMA:P:F  WMA:P:F  TMA:P:F   a moving average of period P over F\n"
         "  RSI:P  WILLR:P  ADX:P  ADXR:P        an oscillator of period P\n"
         "  STOCH:K:S                            the stochastic, %K period K and smoothing S\n"
         "  MACD                                 MACD\n"
         "  SAR:STEP:MAX                         the parabolic SAR\n"
         "  PRICE:F                              a price element\n"
         "  NUMBER:V                             the constant V, an integer\n\n"
         "F is O, H, L or C (open, high, low or close). P is a whole number from 2 to 1000000, K and S from 1. STEP "
         "and MAX are positive numbers taken in hundredths, as a search forms them: SAR:0.02:0.2 is a step of 0.02 "
         "and a maximum of 0.2. Parameters outside the limits a search draws from are taken as given where the "
         "computation allows it. A SPEC of another form is wrong usage (status 2).",
         "quorvex-cli indicator --data \"@SAMPLE@\" --symbol GE --start 2023-01-03 --indicator RSI:14"},

        {"replay", cmdReplay,
         "replay --data DIR --symbol SYM [--start DATE] [--end DATE] --signals FILE [--length N]",
         "a backtest of given signals through the simulated account",
         {data, symbol, start, end, {"signals", "FILE", "the rules' signals, in the form below"},
          {"length", "N", "the program length the fitness charges for, in nodes (default 0)"}, config, set, log},
         0,
         "Replays the signals through the investor, broker and account a search scores its programs with, and "
         "prints {\"conflictRatio\", \"transactions\": [{\"date\", \"order\", \"description\", \"quantity\", "
         "\"price\", \"fee\", \"equity\"}, ...], \"stats\": {\"netProfit\", \"profitFromTrades\", "
         "\"alternateProfit\", \"maxDrawdown\", \"maxDrawdownDate\", \"longTrades\", \"shortTrades\", "
         "\"winningLong\", \"losingLong\", \"winningShort\", \"losingShort\", \"maxConsecutiveLosses\", "
         "\"totalTradeProfits\", \"totalTradeLosses\", \"timeInMarket\", \"totalFees\", \"standardDeviation\", "
         "\"downsideDeviation\", \"totalReturn\", \"annualReturn\", \"downsideRatio\", \"riskRatio\"}, \"cautions\", "
         "\"trades\": [[type, entryDate, exitDate, profit, reason, equity], ...], \"equity\": [...], \"fitness\": "
         "{\"fitness\", \"netProfit\", \"drawdown\", \"parsimony\", \"sigConflict\", \"maxLose\", "
         "\"standardDev\"}}.\n\n"
         "The signals file holds one line per rule and one character per bar in use on each line: 1 where the rule "
         "fires on that bar, 0 where it does not (character k is bar dataStartIndex + k). With TradesAllowed 0 (the "
         "default) it has four lines: enter long, exit long, enter short, exit short; with 1 (long only) two: enter "
         "long, exit long; with 2 (short only) two: enter short, exit short. A final line end and empty lines at the "
         "end are ignored. Any other character, a line of the wrong length or a wrong number of lines is wrong usage "
         "(status 2), named by its line.\n\n"
         "The broker settings are your stored ones, changed by --set (quorvex-cli help settings).",
         "printf '10000\\n00001\\n' > signals.txt   # five bars: buy on the first, sell on the last\n"
         "quorvex-cli replay --data \"@SAMPLE@\" --symbol GE --start 2023-03-20 --set TradesAllowed=1 --signals "
         "signals.txt"},

        {"search", cmdSearch, "search --data DIR --symbol SYM [OPTION...]", "a whole search for a trading system",
         {data, symbol, start, end, config, set,
          {"json", "FILE", "write the search as JSON (the form below); - is standard output"},
          {"report", "FILE", "write the HTML report of the best system; - is standard output"},
          {"results-dir", "DIR", "write both into DIR, as SYM.json and SYM.htm"},
          {"trades-csv", "FILE", "write the best system's trades as CSV (the form below)"},
          {"equity-csv", "FILE", "write its equity curve, with buying and holding beside it, as CSV"},
          {"save-results", nullptr,
           "write the report as the desktop program's Save Results does: Quorvex_Results_SYM.htm in the program "
           "folder"},
          log, {"quiet", nullptr, "no status texts and no progress line"}},
         0,
         "Runs one whole search as the desktop program's Start does and prints a summary to standard output: the "
         "security and the range in use, the generations, the best fitness, the net profit (in your locale's money "
         "format), the trades and the rules of the best system in English. The status texts go to standard error, "
         "and so does a progress line while standard error is a terminal: the generation of the last one, the best "
         "fitness, evaluations per second, the time taken and at most how long is left (a search stops early after "
         "GenCountStop generations without improvement).\n\n"
         "--json writes {\"seed\", \"symbol\", \"name\", \"start\", \"end\", \"lastImprovement\", \"generations\": "
         "[{\"generation\", \"best\", \"worst\", \"bestLength\", \"worstLength\"}, ...], \"best\": {\"fitness\", "
         "\"english\": [4 texts], \"metastock\": [4 texts], \"stats\": {...}, \"cautions\", \"trades\": [...], "
         "\"equity\": [...]}, \"halted\", \"evaluations\", \"elapsedSeconds\"} (stats, trades and equity as replay "
         "prints them; halted is true when Ctrl-C, SIGTERM or an error report stopped the search before its end, and "
         "then best is that of the last finished generation, or null when the search was halted before it had "
         "results). With a Seed other than 0 every field but elapsedSeconds is the same on every run. When --json or "
         "--report is -, the summary goes to standard error. \"buyAndHold\" is the yardstick of buying at the first "
         "open of the range searched and selling at its last open, with the same balance and fees.\n\n"
         "Out-of-sample check: --set OutOfSamplePercent=P (0 to 50) holds the last P% of the bars in use out of the "
         "search; when it ends the best system is replayed on them from a fresh account, its indicators warmed up "
         "on the bars before, and the JSON carries \"outOfSample\": {\"start\", \"end\", \"bars\", \"stats\", "
         "\"cautions\", \"trades\", \"equity\", \"buyAndHold\"}, the report a section of its own.\n\n"
         "--trades-csv writes \"Part,Trade Type,Entry Date,Exit Date,Profit,Reason,Equity\", one line per trade, "
         "and --equity-csv \"Date,Part,Equity,Buy and Hold\", one line per bar replayed (Part is searched or "
         "held-out): numbers with a dot in the shortest form that reads back exactly, dates YYYY-MM-DD.\n\n"
         "--results-dir names the files after the symbol, with /, % and control characters written as % and two "
         "hex digits, so every security has files of its own.\n\n"
         "Every output is checked before the search starts: a folder, a device or a pipe, a folder that cannot be "
         "written, or two options naming one file end the run at once (status 1). A symbolic link is followed and "
         "the file it names is replaced whole. When one output cannot be written the others still are, and the run "
         "ends with status 1 naming each failure.\n\n"
         "Settings come from the defaults, the program folder's quorvex.ini, --config and --set; broker settings "
         "from your settings file and --set. A search checks each against its range when it starts, and a value "
         "outside it ends the run (status 1) naming the value and the range. A --start after --end is wrong usage "
         "(status 2). Ctrl-C or SIGTERM halts the search as Halt Search does: the results of the last finished "
         "generation are still written, and the summary says the search was halted; a second Ctrl-C or SIGTERM ends "
         "the program at once. The command never writes the settings file, and writes a log only with --log.",
         "quorvex-cli search --data \"@SAMPLE@\" --symbol GE --start 2010-01-01 --set Seed=7 \\\n"
         "    --set PopulationSize=100 --set NumberOfGenerations=10 --json ge.json --report ge.htm"},

        {"summary", cmdSummary, "summary DIR [--sort COLUMN] [--csv]", "a table of the searches in a results folder",
         {{"sort", "COLUMN",
           "the column the rows are sorted by: symbol (A to Z), fitness (the default), profit, trades or oos "
           "(highest first)"},
          {"csv", nullptr, "comma-separated values, with the numbers as the documents hold them"}},
         1,
         "Reads every .json file in DIR that search --json or --results-dir wrote and prints one row per search: "
         "the symbol, the security's name, the best fitness, the net profit, the number of trades and, when the "
         "documents carry one, the out-of-sample profit. The text table shows fitness and money with two decimals, "
         "grouped as your locale groups them. A search halted before it had results shows - in its columns and "
         "sorts last. A file that is not a search document is named on standard error, and the run ends with status "
         "1 after the table.",
         "quorvex-cli summary results --sort profit"},

        {"bench", cmdBench, "bench [--data DIR --symbol SYM] [--start DATE] [--end DATE]", "the engine's speed",
         {data, symbol, start, end, config, set, log},
         0,
         "Times the engine's hot paths on one security (the sample data's General Electric unless --data and "
         "--symbol name another) with Seed 1, and prints one line per figure: the security and its bars in use, "
         "evaluations per second on one thread, then on the threads a search uses (\"Threads\", every core by "
         "default), bars replayed per second, indicator computations per second, and the wall time of a small "
         "search (population 100, 10 generations). Each rate is measured over some two seconds.",
         "quorvex-cli bench"},

        {"help", cmdHelp, "help [COMMAND | TOPIC] [--man | --markdown]",
         "this overview, a command's help, or a topic",
         {{"man", nullptr, "the manual page as roff (man -l - shows it)"},
          {"markdown", nullptr, "the same text as Markdown"}},
         1,
         "Without an argument prints the overview that quorvex-cli --help prints; with a command's name the help "
         "that COMMAND --help prints. The topics: settings, every name --set takes with its default and range; "
         "batch, many searches at once; files; exit-status. --man and --markdown print the topic, or without one "
         "the whole manual, in another form.",
         "quorvex-cli help settings"},
    };
    // Returns a reference to the static vector. No entry is added or removed after initialization,
    // so element addresses, which findCommand hands out, do not move.
    return table;
}

// A linear scan over the nine entries in table order. The match is exact and case-sensitive, so
// "Search" or "search " gives null. An empty name also gives null, since no entry has an empty
// name.
const Command* findCommand(const std::string& name) {
    // std::string compared with a const char* compares the whole C string up to its terminator. A
    // prefix such as "sum" therefore does not match "summary". The names in the table are
    // distinct, so at most one entry matches.
    for (const auto& c : commands())
        if (name == c.name) return &c;
    // Null for an unknown name; a caller must test the result before using it.
    return nullptr;
}

// Three entries, exit-status, files and batch, each in Topic field order: key, title, text,
// readmeSection. Only batch sets readmeSection to true. As with commands(), the vector's order is
// the order the entries are kept in.
const std::vector<Topic>& topics() {
    // Built once on first call with the same static-local rule as the commands table. It is never
    // modified afterwards.
    static const std::vector<Topic> table = {
        {"exit-status", "Exit status",
         "0 success. 1 the run failed: an error report, a setting out of range, a file that cannot be read or "
         "written, standard output that cannot be written, a folder or a load that could not be read (list and "
         "load still print their document). 2 wrong usage: the message, the command's usage line and a pointer to "
         "its --help go to standard error.",
         false},
        {"files", "Files",
         "The program folder is Pellandine/Quorvex in your documents folder (XDG_DOCUMENTS_DIR in "
         "~/.config/user-dirs.dirs, else your home folder). It holds quorvex.ini, the optional configuration file "
         "(each line a variable name, blanks and a value, with no equals sign; # starts a comment), and the "
         "reports of Save Results. The desktop program writes its log there, quorvex.log, anew on every run "
         "(LogFile moves it); quorvex-cli writes a log only when --log names one, so runs at the same time never "
         "share one.\n\n"
         "The broker settings and the last data folder and security are kept in Pellandine/Quorvex/settings.ini in "
         "$XDG_CONFIG_HOME (else ~/.config). The desktop program writes them; quorvex-cli only reads them.\n\n"
         "The sample data (General Electric and Apple) is in @SAMPLE@.",
         false},
        {"batch", "Many searches",
         "Each search is independent, so an existing scheduler runs many of them: GNU parallel on one machine or "
         "over ssh, or a cluster's batch system. list --symbols names the securities of a folder, one a line; "
         "search --results-dir writes one JSON document and one report per security, in files of its own; summary "
         "makes a table of them. A run writes no log unless asked and never writes the settings file, so runs at "
         "the same time share no file.\n\n"
         "One search per processor on this machine (parallel joins its arguments into one shell line, so a "
         "data folder whose name holds a blank needs parallel -q):\n\n"
         "  mkdir -p results\n"
         "  quorvex-cli list --data ~/prices --symbols |\n"
         "    parallel quorvex-cli search --data ~/prices --symbol {} --results-dir results --quiet\n"
         "  quorvex-cli summary results --sort profit\n\n"
         "Over ssh, with GNU parallel's --sshlogin: quorvex is installed and the data folder is at the same path on "
         "every machine (a shared file system, or a copy). Each search writes into results in the remote home "
         "folder; parallel brings both files back into results here and removes them there (this names the files "
         "by the symbol as it stands, which holds for every symbol without /, % or control characters):\n\n"
         "  quorvex-cli list --data ~/prices --symbols |\n"
         "    parallel --sshlogin 8/alpha,8/beta,: --return results/{}.json --return results/{}.htm --cleanup \\\n"
         "      'mkdir -p results && quorvex-cli search --data ~/prices --symbol {} --results-dir results --quiet'\n\n"
         "On a Slurm cluster a job array runs one search per task: slurm-batch.sh (in "
         "/usr/share/doc/quorvex/examples, or scripts/ in the source tree) searches the security on the task's "
         "line of a symbols file:\n\n"
         "  quorvex-cli list --data ~/prices --symbols > symbols.txt\n"
         "  sbatch --array=1-$(wc -l < symbols.txt) slurm-batch.sh ~/prices symbols.txt results\n"
         "  quorvex-cli summary results   # when the jobs have ended\n\n"
         "Settings for every search go in a file given with --config, or in --set options; --set Seed=N makes the "
         "searches repeatable.",
         true},
    };
    // The reference stays valid for the program's life, and so do the element addresses findTopic
    // returns.
    return table;
}

// Matches the key, not the title. "exit-status" finds the first entry, while "Exit status", the
// title, finds nothing.
const Topic* findTopic(const std::string& key) {
    // Exact, case-sensitive comparison in table order. The three keys are distinct, so the first
    // match is the only one.
    for (const auto& t : topics())
        if (key == t.key) return &t;
    // Null when no key matches. That includes "settings", which this table does not hold.
    return nullptr;
}

} // namespace cli
