#!/usr/bin/env python3
"""Writes a chart of many categories with long titles, to measure what a large chart file costs.

Usage: make_chart.py NEW_CHART N WORDS COLUMN_MM OUT

NEW_CHART is a chart file of a new chart (tarvocharts-render --new --save NEW_CHART); OUT gets
its sections with N categories instead of its one, each titled with WORDS short words, shown in
both columns with the growth and drawn in columns COLUMN_MM millimetres wide.
"""
import random
import sys


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    new_chart, count, words, column, out = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), \
        sys.argv[4], sys.argv[5]
    text = open(new_chart, 'rb').read().decode('cp1251')
    head = text[:text.index('[Category0]')]
    head = head.replace('CategoriesCount=1\r\n', f'CategoriesCount={count}\r\n')
    for bar in ('LeftBar', 'RightBar'):
        head = head.replace(f'[{bar}]\r\nWidth=65\r\n', f'[{bar}]\r\nWidth={column}\r\n')
    vocabulary = ['alpha', 'beta', 'sales', 'delta', 'year', 'total', 'growth', 'plan', 'cost',
                  'итог']
    chooser = random.Random(1)
    with open(out, 'w', encoding='utf-8', newline='') as f:
        f.write(head)
        for i in range(count):
            title = ' '.join(chooser.choice(vocabulary) for _ in range(words))
            f.write(f'[Category{i}]\r\nTitle={title}\r\nSample1={1000 + i}\r\n'
                    f'Sample2={2000 + i}\r\nColor=65535\r\nColor2=43775\r\nUseGradient=1\r\n'
                    'GradOrientation=1\r\nGrowthVisible=1\r\nBarVisible=1\r\nTitleMode=3\r\n'
                    'TableColor=16777215\r\n')


main()
