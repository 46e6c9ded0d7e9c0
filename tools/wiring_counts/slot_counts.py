# The service slots product code declares, by the name each is given. Run: slot_counts.py ROOT
import re, subprocess, sys
root = sys.argv[1]
files = [f for f in subprocess.run(['git', 'ls-files', 'lmr', 'common'], cwd=root, capture_output=True, text=True).stdout.split()
         if f.endswith(('.cpp', '.h')) and not re.search(r'test[^/]*$|/testdata/', f) and not f.startswith('lmr/services/')]
names, seams = set(), 0
for f in files:
    s = open(root + '/' + f, encoding='utf-8', errors='replace').read()
    for m in re.finditer(r'ServiceSlot<[^;]*?[{(]\s*"([\w:.]+)"(\s*,\s*SlotUse::TestSeam)?', s):
        names.add(m.group(1)); seams += bool(m.group(2))
hooks = [n for n in names if re.match(r'\w+Hooks\.', n)]
print('slots declared: %d; in the Get...Hooks() tables: %d; declared SlotUse::TestSeam: %d' % (len(names), len(hooks), seams))
