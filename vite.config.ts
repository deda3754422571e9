import { defineConfig, loadEnv, type Plugin } from "vite";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { fileURLToPath } from "node:url";
import { uiEmojiLanguages } from "./tools/vite/emojiLanguages";

const uiRoot = fileURLToPath(new URL("./ui", import.meta.url));
const distDir = fileURLToPath(new URL("./dist", import.meta.url));

// The start page presets window.process.env.PUBLIC_API_URL before the entry
// module runs; the value is the one fixed when the UI is built.
function presetApiUrl(apiUrl: string): Plugin {
  return {
    name: "talvora-preset-api-url",
    transformIndexHtml(html) {
      // JSON.stringify plus "<" escaping keeps the value inert inside <script>.
      const literal = JSON.stringify(apiUrl).replace(/</g, "\\u003c");
      return html.replace("__PUBLIC_API_URL__", literal);
    },
  };
}

// The first screen's page modules, by path: the start page asks for them at
// once, beside the entry, instead of after the entry has run (no waterfall).
const FIRST_SCREENS: Record<string, string[]> = {
  "/login": ["core/pages/login/LoginPage.tsx"],
  "/board": ["core/app/shell/ShellLayout.tsx", "work/board/BoardPage.tsx"],
};

function preloadFirstScreen(): Plugin {
  return {
    name: "talvora-preload-first-screen",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      handler(html, ctx) {
        const bundle = ctx.bundle;
        if (!bundle) return html;
        const chunks = Object.values(bundle).filter((item) => item.type === "chunk");
        const byFile = new Map(chunks.map((chunk) => [chunk.fileName, chunk]));
        const entryFiles = new Set(chunks.filter((chunk) => chunk.isEntry).flatMap((chunk) => [chunk.fileName, ...chunk.imports]));
        const withImports = (fileName: string, seen = new Set<string>()): string[] => {
          if (seen.has(fileName) || entryFiles.has(fileName)) return [];
          seen.add(fileName);
          return [fileName, ...(byFile.get(fileName)?.imports ?? []).flatMap((name) => withImports(name, seen))];
        };
        const map: Record<string, string[]> = {};
        for (const [path, modules] of Object.entries(FIRST_SCREENS)) {
          const seen = new Set<string>();
          map[path] = modules.flatMap((module) => {
            const chunk = chunks.find((c) => c.facadeModuleId?.endsWith(`/ui/${module}`));
            // A moved or renamed page would otherwise lose its hint without a word.
            if (!chunk) throw new Error(`first-screen preload: no chunk for ui/${module}`);
            return withImports(chunk.fileName, seen);
          })
            // Largest first: the page renders once the last of them is in, and a few
            // connections at a time finish soonest when the long downloads start first.
            .sort((a, b) => (byFile.get(b)?.code.length ?? 0) - (byFile.get(a)?.code.length ?? 0))
            .map((file) => `/${file}`);
        }
        // JSON with "<" escaped stays inert inside <script>.
        const literal = JSON.stringify(map).replace(/</g, "\\u003c");
        const script = `<script>(function(m){var l=m[location.pathname]||[];for(var i=0;i<l.length;i++){var e=document.createElement("link");e.rel="modulepreload";e.crossOrigin="";e.href=l[i];document.head.appendChild(e);}})(${literal});</script>`;
        // After the entry's own hints (they go first) but before the stylesheet: a classic
        // script after a pending stylesheet waits for it, and these hints with it.
        const at = html.search(/<link rel="stylesheet"/);
        return at < 0 ? html.replace("</head>", `${script}\n  </head>`) : `${html.slice(0, at)}${script}\n    ${html.slice(at)}`;
      },
    },
  };
}

function dictionaryChunk(id: string): string | null {
  const match = /\/ui\/([^/]+)\/(?:[^/]+\/)+i18n\/(en|es)\.ts$/.exec(id);
  return match ? `i18n-${match[1]}-${match[2]}` : null;
}

export default defineConfig(({ mode }) => {
  const env = loadEnv(mode, process.cwd(), ["PUBLIC_"]);
  const apiUrl = process.env.PUBLIC_API_URL ?? env.PUBLIC_API_URL ?? "";
  return {
    root: uiRoot,
    envDir: process.cwd(),
    envPrefix: ["PUBLIC_"],
    plugins: [react(), tailwindcss(), presetApiUrl(apiUrl), preloadFirstScreen(), uiEmojiLanguages()],
    build: {
      outDir: distDir,
      emptyOutDir: true,
      target: "es2022",
      rolldownOptions: {
        output: {
          // One chunk per subsystem and language for the dictionaries, loaded only for the chosen language.
          codeSplitting: {
            groups: [{ name: (id: string) => dictionaryChunk(id), debugName: "dictionaries" }],
          },
        },
      },
    },
    server: { port: 1420, strictPort: true },
    test: {
      root: process.cwd(),
      include: ["ui/**/*.test.{ts,tsx}", "server/**/*.test.ts", "tools/**/*.test.ts"],
      environment: "node",
    },
  };
});
