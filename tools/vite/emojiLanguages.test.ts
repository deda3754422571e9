import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname } from "node:path";
import { pathToFileURL } from "node:url";
import { describe, expect, it } from "vitest";
import { keepEmojiLanguages, UI_EMOJI_LANGUAGES } from "./emojiLanguages";

const modulePath = createRequire(import.meta.url).resolve("@blocknote/core/emoji-data");
const original = readFileSync(modulePath, "utf8");

const importedFiles = (code: string) => [...code.matchAll(/import\("\.\/([^"]+)"\)/g)].map((m) => m[1]);

type EmojiDataModule = { loadFrimousseData(locale: string): Promise<{ locale: string; emojis: unknown[] }> };

// Runs the rewritten module with its relative chunk imports pointed back at the library's folder.
async function load(code: string): Promise<EmojiDataModule> {
  const folder = pathToFileURL(dirname(modulePath)).href;
  const absolute = code.replaceAll('import("./', `import("${folder}/`);
  return import(/* @vite-ignore */ `data:text/javascript,${encodeURIComponent(absolute)}`);
}

describe("the built UI's emoji languages", () => {
  it("keeps the loaders of Portuguese, English and Spanish from the installed library and drops the others", () => {
    const before = importedFiles(original);
    expect(before.length).toBeGreaterThan(UI_EMOJI_LANGUAGES.length);
    const after = importedFiles(keepEmojiLanguages(original, UI_EMOJI_LANGUAGES));
    expect(after).toHaveLength(3);
    for (const language of UI_EMOJI_LANGUAGES) {
      expect(after.filter((file) => file?.startsWith(`${language}-`))).toHaveLength(1);
    }
    expect(after.every((file) => before.includes(file))).toBe(true);
  });

  it("still gives every language emoji data: its own for the three, English for the rest", async () => {
    const rewritten = await load(keepEmojiLanguages(original, UI_EMOJI_LANGUAGES));
    const cases: [string, string][] = [
      ["pt", "pt"],
      ["pt-BR", "pt"],
      ["es-419", "es"],
      ["en-US", "en"],
      ["de", "en"],
      ["zh-TW", "en"],
    ];
    for (const [asked, got] of cases) {
      const data = await rewritten.loadFrimousseData(asked);
      expect(data.locale, asked).toBe(got);
      expect(data.emojis.length, asked).toBeGreaterThan(1000);
    }
  });

  it("fails loudly when the library's table of loaders changed shape", () => {
    const table = (entries: string) => `var n = {\n${entries}}, r = { no: "nb" };\nexport { n };\n`;
    const cases: [string, string, RegExp][] = [
      ["no table at all", "export const x = 1;\n", /no longer has the expected table.*found none/],
      [
        "a kept language missing",
        table('\ten: () => import("./en-A.js"),\n\tde: () => import("./de-B.js")\n'),
        /missing pt, es/,
      ],
      [
        "a loader written another way",
        table('\tpt: () => import("./pt-A.js"),\n\ten: () => import("./en-B.js"),\n\tes: () => import("./es-C.js"),\n\tfr: function () { return import("./fr-D.js"); }\n'),
        /4 dynamic imports left/,
      ],
    ];
    for (const [name, code, error] of cases) {
      expect(() => keepEmojiLanguages(code, UI_EMOJI_LANGUAGES), name).toThrow(error);
    }
  });
});
