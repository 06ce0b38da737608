// The phrase table: every text of the page's own, in English, the one place they are written.
// Each is a msgid of the catalogs (po/<language>.po): the build extracts this table
// (cmake/page_texts_pot.py) into the template the tests check the catalogs against, and the page
// shows each text's translation from locale/<language>.json (language.js). Numbers and names go
// into a text through placeholders {0}, {1}, ..., filled as nt-explore's format() fills them.
//
// The form is kept plain for the extraction: one `name: "text"` a line, a long text as
// "..." + "..." over several lines, in double quotes with JSON's escapes only; a comment line
// starting "TRANSLATORS:" just above a text goes to the translators with it.
export const PHRASES = {
  // TRANSLATORS: the name of the catalog's language, in that language, as its switch shows it.
  language: "English",
  languageSwitch: "Language",
  title: "Number theory demonstrations",
  intro: "Small programs that show elementary number theory at work. Run one on this page: the " +
         "console programs print their work in French and then wait for one character; the " +
         "window programs draw into a picture of {0} pixels and wait on each page. Under each " +
         "program, {1} runs its work with numbers of your own, redrawn as you type.",
  pageSize: "{0} by {1}",
  keysHelp: "What ends a wait: for a console program, a key that types a character (Enter, " +
            "for example) or the {0} button; for a window program, a key on the picture, a tap " +
            "on it, or the {1} button, which stands for closing the window. Tab, Shift+Tab, a " +
            "modifier key alone and the browser's shortcuts end no wait: Tab moves on through " +
            "the page.",
  programsHeading: "The programs",
  listFailed: "The list of programs could not be loaded: {0}",

  // A program of the list.
  consoleLine: "Console program: {0}.",
  windowLine: "Window program: {0}.",
  howToRead: "How to read its output",
  runButton: "Run {0}",

  // The run's section.
  close: "Close",
  sendEnter: "Send Enter",
  actualSize: "Show at 1:1",
  download: "Download this page (PNG)",
  englishReading: "English reading",
  again: "Run again",
  outputHeading: "Standard output",
  readingHeading: "The output in English, line beside line",
  readingCaption: "Each line of the output, in French and in English",
  readingFrench: "French",
  readingEnglish: "English reading",
  running: "Running: {0}",
  loading: "Loading {0}...",
  started: "Running {0}.",
  loadFailed: "The program could not be loaded: {0}",
  // The label of the progress bar while a program's module comes, and what the bar says as its
  // bytes come: received, and in all when the server says so (a compressed module's size is not
  // known before its end).
  loadingBar: "Loading {0}",
  // TRANSLATORS: KiB, kibibytes (1024 bytes).
  loadedKiB: "{0} KiB",
  loadedKiBOf: "{0} of {1} KiB",
  ended: "{0} has ended.",
  endedWithStatus: "{0} has ended with status {1}.",
  stopped: "The program stopped: {0}",
  terminalLabel: "{0}: the terminal, in French; type a character here to end the program",
  beforeFirstPage: "{0}, before its first page",
  canvasLabel: "{0}, page {1} of {2}",
  pageTextHeading: "Page {0} of {1}: what it shows",
  pageShown: "Page {0} of {1} is shown.",
  consoleWait: "Wait {0} of {1}: type a character (Enter, for example) or press Send Enter, " +
               "and the program ends.",
  windowWait: "Page {0} of {1}, wait {2} of {3}: a key on the picture (not Tab, Shift or a " +
              "shortcut), a tap on it, or Close {4}.",
  waitEnds: "ends the program",
  waitTurns: "turns to page {0}",
  waitGoesOn: "goes on, to the next wait",

  // The "Try other numbers" panel.
  tryOther: "Try other numbers",
  numbersFor: "Numbers for {0}: ",
  explorerLoading: "Loading the explorer...",
  explorerLoadingBar: "Loading the explorer",
  previousPage: "Previous page",
  nextPage: "Next page",
  previousPageOf: "Previous page of {0}",
  nextPageOf: "Next page of {0}",
  numbersTooLong: "That is too long for numbers of this program: write at most {0} " +
                  "characters.",
  notDrawn: "The page could not be drawn.",
  stillNone: "{0} The drawing below is still that of no numbers yet.",
  stillThose: "{0} The drawing below is still that of {1}.",
  consoleCaption: "What {0} prints for {1}, in French, as the program prints it (it would then " +
                  "wait for one character).",
  explorerStopped: "The explorer has stopped: {0}",
  explorerLoadFailed: "The explorer could not be loaded: {0}",
  startsLabel: "Start from:",
  ownNumbers: "the program's own numbers",
  oneLess: "One less: {0}",
  oneMore: "One more: {0}",
  pageOfCount: "Page {0} of {1}",
  pageAlone: "Page {0}",

  // What is wrong with the page's address, and what the page shows instead.
  // TRANSLATORS: {0} is the name the address gives, {1} the programs' names.
  addressUnknownProgram: "The address names a program that is not on this page: \"{0}\". " +
                         "The programs are {1}.",
  addressPageNotNumber: "The address asks for page \"{0}\", which is not a page number: page 1 " +
                        "is shown.",
  addressPageTooSmall: "The address asks for page {0}; pages start at 1: page 1 is shown.",
  addressPagePastLast: "The address asks for page {0}, past the last page of these numbers: the " +
                       "last page, page {1}, is shown.",
  // TRANSLATORS: {0} is the refusal of the numbers, a sentence of its own.
  addressNumbersRefused: "The numbers in the address are refused: {0} Nothing is drawn until " +
                         "the numbers in the fields are good.",

  // A teacher's tools.
  copyLink: "Copy link",
  linkLabel: "The link to this case",
  linkCopied: "The link is copied, and the address bar holds it too.",
  linkShown: "Copy the link from the field below; the address bar holds it too.",
  embed: "Embed",
  embedLabel: "To show this program alone in another page, put this code into that page",
  embedTitle: "{0}, with numbers of your own",
  projector: "Show on a projector",
  leaveProjector: "Leave the projector view",
  projectorScale: "The picture at {0} times its size, each pixel a square of {0} by {0}. " +
                  "Escape or the button leaves this view.",
  projectorSmall: "The screen is smaller than the picture: it is shown smaller, smoothed. " +
                  "Escape or the button leaves this view.",
  finished: "Finished: {0}",

  // Reading a picture; what is said of each program's objects is in its page.json.
  readValues: "Read values",
  readValuesHelp: "While pressed, a tap on the picture reads the value under the finger " +
                  "instead of ending the wait; Close still ends it.",
  sound: "Sound",
  pause: "Pause",
  // TRANSLATORS: {0} is what is said of the object the notes stopped on, as its page file says it.
  pausedAt: "Paused at {0}",
  // TRANSLATORS: the last two of a list, e.g. "3, 5 and 8": {0} is "3, 5", {1} is "8".
  andLast: "{0} and {1}",
};
