-- The study file as the first version of the cardbox wrote it (schema
-- version 1: the cards alone). Made with: sqlite3 study-v1.sqlite < study-v1.sql
PRAGMA user_version = 1;
CREATE TABLE cards(list TEXT, kind TEXT, question TEXT, box INTEGER, seen INTEGER, right INTEGER,
                   last_seen INTEGER, due INTEGER, PRIMARY KEY(list, kind, question));
-- 2026-12-01T09:00:00Z = 1796115600; due a day, three days, a week later.
INSERT INTO cards VALUES ('enable1.txt', 'anagrams', 'AEINRST', 0, 1, 0, 1796115600, 1796202000);
INSERT INTO cards VALUES ('enable1.txt', 'hooks', 'BAT', 1, 2, 1, 1796115600, 1796374800);
INSERT INTO cards VALUES ('words.txt', 'valid', 'QI', 2, 3, 2, 1796115600, 1796720400);
