import { defineConfig, loadEnv, type Plugin } from "vite";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { fileURLToPath } from "node:url";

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

function dictionaryChunk(id: string): string | null {
  const match = /\/ui\/([^/]+)\/[^/]+\/i18n\/(en|es)\.ts$/.exec(id);
  return match ? `i18n-${match[1]}-${match[2]}` : null;
}

export default defineConfig(({ mode }) => {
  const env = loadEnv(mode, process.cwd(), ["PUBLIC_"]);
  const apiUrl = process.env.PUBLIC_API_URL ?? env.PUBLIC_API_URL ?? "";
  return {
    root: uiRoot,
    envDir: process.cwd(),
    envPrefix: ["PUBLIC_"],
    plugins: [react(), tailwindcss(), presetApiUrl(apiUrl)],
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
      include: ["ui/**/*.test.{ts,tsx}", "server/**/*.test.ts"],
      environment: "node",
    },
  };
});
