// The twenty programs of the site: kind "text" runs in the terminal emulator,
// "graphics" on the canvas; "file" programs are viewers that open a file. The index's
// picture of a program is its screen after the input script "picture" (headless
// input script lines), or, for a console program, its dialogue with "answers".
export const programs = [
  { name: 'twowins', kind: 'text', line: 'two framed windows drawn, written, hidden, moved and shown, a key per step' },
  { name: 'winlines', kind: 'text', line: 'a window with a drop shadow over lines of text, step by step' },
  { name: 'windows', kind: 'text', line: 'three movable, resizable panels, one inside another' },
  { name: 'movewin', kind: 'text', line: 'one movable, resizable panel' },
  { name: 'menubar', kind: 'text', line: 'a menu bar with File, Edit and View pull-downs',
    picture: ['key Tab Tab'] },
  { name: 'filemenu', kind: 'text', line: 'a single framed File menu' },
  { name: 'options', kind: 'text', line: 'a "Compiler Options" dialog with three check boxes, OK and Cancel' },
  { name: 'msgbox', kind: 'text', line: 'a message box over a background panel' },
  { name: 'msgbutton', kind: 'text', line: 'message buttons beside a hover counter' },
  { name: 'gscroll', kind: 'graphics', line: 'graphics: a scrolling view with two scroll bars' },
  { name: 'gmenus', kind: 'graphics', line: 'graphics: the menu bar demo in pixels, with a Panic menu' },
  { name: 'gbuttons', kind: 'graphics', line: 'graphics: five push buttons' },
  { name: 'gcursors', kind: 'graphics', line: 'graphics: the four mouse cursor shapes, one per screen quadrant' },
  { name: 'browse', kind: 'text', file: true, line: 'a text file viewer with paging and search' },
  { name: 'flipview', kind: 'text', file: true, line: 'the viewer with a hex view (F1 flips)', picture: ['key F1'] },
  { name: 'triprate', kind: 'text', line: 'trip expense sample with two classes of traveller',
    answers: ['y', '1', 'Rome', '5/1/90', '100', '50', '30', '8'] },
  { name: 'trips', kind: 'text', line: 'trip expense sample with records passed by address',
    answers: ['1', 'Rome', '5/1/90', '100', '50', '30', '8'] },
  { name: 'tripcheck', kind: 'text', line: 'trip expense sample with records passed by value',
    answers: ['1', 'Rome', '5/1/90', '100', '50', '30', '8'] },
  { name: 'mousetest', kind: 'text', line: 'names each mouse event as it arrives' },
  { name: 'textwin', kind: 'text', line: 'a hand-made window moved with Shift+arrows, a scanner and a scrolling menu' },
];

// The text the viewers open until the user picks a file of their own.
export const sampleFile = 'README.md';

// The stroked fonts the graphics programs read from their driver directory (bgi/).
export const fonts = ['gothic.pcsf', 'sans.pcsf', 'small.pcsf', 'triplex.pcsf'];
