import { html, type SafeHtml } from "./html.ts";
import type { OAuthReturn } from "./returnAddress.ts";

export interface DemoAccount {
  id: string;
  name: string;
  email: string;
}

/** Where the choice is posted. */
export const CHOOSE_PATH = "/auth/oauth/google/choose";

function returnFields(target: OAuthReturn): SafeHtml {
  return target.kind === "loopback"
    ? html`<input type="hidden" name="redirect" value="${target.url}">`
    : html`<input type="hidden" name="origin" value="${target.origin}">`;
}

/** The provider's stand-in: pick a demo account, or cancel. */
export function standInPage(target: OAuthReturn, accounts: DemoAccount[]): string {
  const fields = returnFields(target);
  const page = html`<!doctype html>
<html lang="pt-BR">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Entrar com Google (simulação local)</title>
<style>
  body { margin: 0; min-height: 100vh; display: flex; align-items: center; justify-content: center;
         background: #f4f4f5; color: #18181b; font-family: system-ui, sans-serif; }
  main { width: 380px; max-width: calc(100vw - 32px); background: #fff; border-radius: 12px; padding: 24px;
         box-shadow: 0 10px 30px rgba(0,0,0,.08); }
  h1 { font-size: 18px; margin: 0 0 8px; }
  .notice { font-size: 13px; color: #92400e; background: #fef3c7; border-radius: 8px; padding: 8px 10px; margin: 0 0 16px; }
  form { margin: 0; }
  button { width: 100%; text-align: left; border: 1px solid #e4e4e7; background: #fff; border-radius: 8px;
           padding: 10px 12px; margin: 0 0 8px; font: inherit; cursor: pointer; }
  button:hover { background: #f4f4f5; }
  button small { display: block; color: #71717a; }
  button.cancel { text-align: center; color: #52525b; margin-top: 8px; }
</style>
</head>
<body>
<main>
<h1>Entrar com Google</h1>
<p class="notice">Simulação local para desenvolvimento e testes: este servidor não fala com o Google. Esta página só existe quando o servidor local roda para desenvolvimento e testes, aceitando conexões apenas desta máquina.</p>
<p>Escolha a conta de demonstração que vai entrar:</p>
${accounts.map(
  (account) => html`<form method="post" action="${CHOOSE_PATH}">${fields}<input type="hidden" name="user" value="${account.id}">
<button type="submit">${account.name}<small>${account.email}</small></button></form>
`,
)}
<form method="post" action="${CHOOSE_PATH}">${fields}<input type="hidden" name="cancel" value="1">
<button type="submit" class="cancel">Cancelar</button></form>
</main>
</body>
</html>
`;
  return page.text;
}
