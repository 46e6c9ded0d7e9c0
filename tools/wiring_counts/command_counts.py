# Command-name counts of a tree's product code in lmr/ (lmr/tables holds the list itself): constants
# that hold a command id outside the list, and numbers equal to a listed id. Run: command_counts.py ROOT [-v]
import os, re, subprocess, sys
root = sys.argv[1]
text = open(os.path.join(root, 'lmr/tables/command_ids.h'), encoding='utf-8').read()
ids, names = {}, {}
for m in re.finditer(r'X\((k\w+),\s*(0[xX][0-9A-Fa-f]+|\d+),\s*"', text):
    ids.setdefault(int(m.group(2), 0), m.group(1)); names[m.group(1)] = int(m.group(2), 0)
ranges = set(m.group(1) for m in re.finditer(r'X\((k\w+),\s*\w+,\s*\w+\)', text))
def command_range(v): return 26000 <= v <= 41999 or 0xE100 <= v <= 0xE1FF
lit = r'(0[xX][0-9A-Fa-f]+|\d+)[uUlL]*'
decl = re.compile(r'(?:\b(?:constexpr|const)\s+(?:[\w:]+\s+)+|^\s*|,\s*|\{\s*)(k\w+)\s*(?:=|\{)\s*' + lit + r'\s*[;},]')
alias = re.compile(r'\b(?:constexpr|const)\s+(?:[\w:]+\s+)+(k\w+)\s*(?:=|\{)\s*(k\w+)\s*[;}]')
token = re.compile(r'(?<![\w.])' + lit + r'(?![\w.])')
not_command = re.compile(r'(Ms|Millis|Seconds|Timeout|Option|Options|Flags?|Style|Request|Requester|Bound|Setting)$')
def code_lines(path):
    inside = False
    for line in open(path, encoding='utf-8', errors='replace'):
        out, i = '', 0
        while i < len(line):
            if inside:
                if line.startswith('*/', i): inside = False; i += 1
            elif line.startswith('//', i): break
            elif line.startswith('/*', i): inside = True; i += 1
            elif line[i] in '"\'':
                q = line[i]; i += 1
                while i < len(line) and line[i] != q: i += 2 if line[i] == '\\' else 1
                out += q + q
            else: out += line[i]
            i += 1
        yield out
files = subprocess.run(['git', 'ls-files', 'lmr'], cwd=root, capture_output=True, text=True).stdout.split()
files = [f for f in files if f.endswith(('.cpp', '.h')) and not re.search(r'test[^/]*$|/testdata/', f) and not f.startswith('lmr/tables/')]
c = dict(cmd_decl=0, cmd_repeat=0, cmd_alias=0, cmd_unlisted=0, other_listed=0, other_listed_named_data=0, bare=0)
bare_files = set(); repeats = []; others = []
for f in files:
    for code in code_lines(os.path.join(root, f)):
        declared = set()
        for m in decl.finditer(code):
            name, t = m.group(1), m.group(2)
            v = int(t, 16) if t[:2] in ('0x', '0X') else int(t, 10)
            declared.add(m.start(2))
            if not command_range(v): continue
            if re.search(r'Command', name):
                c['cmd_decl'] += 1
                if v in ids: c['cmd_repeat'] += 1; repeats.append('%s %s=%d (%s)' % (f, name, v, ids[v]))
                else: c['cmd_unlisted'] += 1
            elif v in ids:
                if not_command.search(name): c['other_listed_named_data'] += 1
                else: c['other_listed'] += 1; others.append('%s %s=%d (%s)' % (f, name, v, ids[v]))
        for m in alias.finditer(code):
            if m.group(2) in names or m.group(2) in ranges: c['cmd_alias'] += 1; repeats.append('%s %s=%s' % (f, m.group(1), m.group(2)))
        for m in token.finditer(code):
            if m.start(1) in declared: continue
            t = m.group(1)
            v = int(t, 16) if t[:2] in ('0x', '0X') else int(t, 10)
            if v in ids and (len(m.group(1)) >= 5 or m.group(1)[:2] in ('0x', '0X')): c['bare'] += 1; bare_files.add(f)
print('local constants named as commands (k...Command, literal in the command ranges): %d' % c['cmd_decl'])
print('  repeating a listed id: %d; window-own (unlisted): %d' % (c['cmd_repeat'], c['cmd_unlisted']))
print('constants defined as a listed name or family (kX = kListed): %d' % c['cmd_alias'])
print('other constants (page, panel, tab, tool ids...) equal to a listed id: %d (and %d named as times, options, flags, styles, requests)' % (c['other_listed'], c['other_listed_named_data']))
print('bare numbers equal to a listed id in lmr product code (any context, 5 digits or hex): %d in %d files' % (c['bare'], len(bare_files)))
if '-v' in sys.argv:
    print('\n'.join(['R ' + r for r in repeats] + ['O ' + o for o in others]))
