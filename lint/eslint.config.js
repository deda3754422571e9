// Lint rules for the web UI, the API server and the end-to-end tests.
// Run from the repository root: npm run lint.
import js from "@eslint/js";
import tseslint from "typescript-eslint";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";

export default tseslint.config(
  { ignores: ["**/node_modules/**", "**/dist/**", "lint/**"] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    // Test and bench scripts run in Node and hand functions to the browser page.
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    rules: {
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_", varsIgnorePattern: "^_", caughtErrors: "none", ignoreRestSiblings: true }],
      // Best-effort cleanup (killing a process that may be gone) ignores its failure on purpose.
      "no-empty": ["error", { allowEmptyCatch: true }],
      // A closure may read a binding assigned once, later (the server's realtime handle).
      "prefer-const": ["error", { ignoreReadBeforeAssign: true }],
    },
  },
  {
    files: ["**/*.{ts,tsx}"],
    // The type checker already reports unknown names, with the project's own lib settings.
    rules: { "no-undef": "off" },
  },
  {
    files: ["ui/**/*.{ts,tsx}"],
    plugins: { "react-hooks": reactHooks },
    rules: { ...reactHooks.configs.recommended.rules },
  },
);
